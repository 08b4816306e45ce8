/*
 * Runs the automatic backup in a window with no buttons. The constructor builds a title, a status
 * label, a progress bar and a status bar. showEvent queues FormActivate on the first show only;
 * FormActivate runs sauvegardeauto and then accepts the dialog. sauvegardeauto first asks
 * autoBackupRefusal and stops with that message on a nonzero code. Otherwise it feeds
 * runAutoBackup's progress into a ProgressDisplay bound to Label1 and avance, shows the returned
 * slot text in the status bar, and turns a caught backup or database error into one message after
 * the wait cursor is restored.
 */
#include "backup/ui/form_saveauto.h"

#include "backup/auto_backup.h"
#include "backup/backup_messages.h"
#include "backup/ui/progress_display.h"
#include "core/app_context.h"
#include "core/error_messages.h"
#include "core/ui/window_conventions.h"
#include "platform/firebird/firebird.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kt {

TForm_saveauto::TForm_saveauto(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_saveauto"));
    setWindowTitle(ctx.tr2(QStringLiteral("Sauvegarde Kilotrak"), QStringLiteral("Backup Kilotrak")));
    // Hides the title bar's close button; the window is meant to end through accept() in
    // FormActivate.
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    Titre = new QLabel(QStringLiteral("Kilotrak"), this);
    Titre->setObjectName(QStringLiteral("Titre"));
    QFont big = Titre->font();
    // The title uses 2.4 times the default size, so a 9 pt default becomes 21.6 pt.
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    Titre->setFont(big);
    Titre->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumHeight(Label1->fontMetrics().lineSpacing() * 3);  // the status and a long engine line
    Label1->setMinimumWidth(420);
    avance = new QProgressBar(this);
    avance->setObjectName(QStringLiteral("avance"));
    avance->setTextVisible(false);
    avance->setValue(0);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Titre);
    layout->addWidget(Label1);
    layout->addWidget(avance);
    layout->addWidget(StatusBar1);

    WindowOptions options;
    options.hintsAlwaysOff = true;
    applyWindowConventions(*this, ctx, options);
}

void TForm_saveauto::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent can run again if the window is hidden and shown, so m_started lets only the first
    // show queue the backup.
    if (m_started)
        return;
    m_started = true;
    // Once the window is on screen, so it shows while the backup runs.
    QMetaObject::invokeMethod(this, &TForm_saveauto::FormActivate, Qt::QueuedConnection);
}

// Accepts whether the backup ran, was refused or failed with a caught error, because
// sauvegardeauto reports those outcomes itself and returns normally.
void TForm_saveauto::FormActivate()
{
    sauvegardeauto();
    accept();
}

void TForm_saveauto::sauvegardeauto()
{
    Label1->clear();
    // A nonzero code is passed as is to m_ctx.message, and no backup is started.
    const int refusal = autoBackupRefusal(m_ctx.settings);
    if (refusal != 0) {
        m_ctx.message(refusal);
        return;
    }
    const QString busy = m_ctx.tr2(QStringLiteral("Sauvegarde en cours..."), QStringLiteral("Backup in progress..."));
    // The first three texts are all the busy text, so every step shows it above either the step's
    // word or the engine's current line.
    ProgressDisplay display(Label1, avance,
                            {busy, busy, busy, m_ctx.tr2(QStringLiteral("Base de données"), QStringLiteral("Database")),
                             m_ctx.tr2(QStringLiteral("Informations de configuration"),
                                       QStringLiteral("Configuration data"))});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Label1->setText(busy);
    QString failure;
    try {
        const QString slot = runAutoBackup(m_ctx.db, m_ctx.settings, QDateTime::currentDateTime(),
                                           [&](const BackupProgress& p) { display(p); });
        StatusBar1->showMessage(slot);
    } catch (const BackupError& e) {
        failure = backupFailedMessage(e, m_ctx.english(), true);
    } catch (const fb::DatabaseError& e) {
        failure = databaseErrorMessage(e.message(), m_ctx.english());
    }
    // This runs after both catch blocks, so a caught failure does not leave the wait cursor on.
    // The failure message is shown only afterwards, with the normal cursor.
    QApplication::restoreOverrideCursor();
    // failure stays empty on success, so a message (code 0 with the text) appears only for a
    // caught error.
    if (!failure.isEmpty())
        m_ctx.message(0, failure);
}

}  // namespace kt
