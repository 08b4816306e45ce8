/*
 * A dialog that writes a manual backup set into a chosen folder. LMDShapeButton1Click saves the
 * compression choice and checks the folder. It asks before overwriting an earlier set of the same
 * name, then runs writeBackupSet with an identity built from the current settings and time.
 * Progress reaches the label and the bar through ProgressDisplay; on failure the message is shown
 * and the dialog returns to its instruction and chooser. After success, the set's Idsave text and
 * folder are stored under Software as Lastsave and Lastsavepath, which the restore dialog reads
 * back.
 */
#include "backup/ui/form_save.h"

#include "backup/backup_messages.h"
#include "backup/backup_operation.h"
#include "backup/backup_set.h"
#include "backup/ui/path_chooser.h"
#include "backup/ui/progress_display.h"
#include "core/app_context.h"
#include "core/settings_store.h"
#include "core/ui/dialog_buttons.h"
#include "core/error_messages.h"
#include "platform/firebird/firebird.h"
#include "core/ui/window_conventions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt {

namespace {

// The help topic shared by the Help button and the window conventions.
constexpr int kHelpContext = 18;
const QString kSoftware = QStringLiteral("Software");

// Unlike the restore dialog's check, an empty value also counts as unset here, so nothing needs
// mapping first.
bool isUnset(const QString& value)
{
    return value.isEmpty() || value == QLatin1String("None") || value == QLatin1String("Aucune");
}

}  // namespace

TForm_save::TForm_save(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_save"));
    setWindowTitle(ctx.tr2(QStringLiteral("Sauvegarde des véhicule"), QStringLiteral("Vehicles Backup")));

    Label1 = new QLabel(ctx.tr2(QStringLiteral("Sélectionnez le répertoire de sauvegarde puis pressez OK"),
                                QStringLiteral("Select the backup directory and press OK")),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumHeight(Label1->fontMetrics().lineSpacing() * 3);  // the status and a long engine line
    repertoire = new PathChooser(PathChooser::Mode::Folder, this);
    repertoire->setObjectName(QStringLiteral("repertoire"));
    repertoire->setDialogTitle(windowTitle());
    repertoire->setToolTip(ctx.tr2(QStringLiteral("Répertoire de destination de la sauvegarde"),
                                   QStringLiteral("Folder the backup goes to")));
    Label2 = new QLabel(ctx.tr2(QStringLiteral("Dernière sauvegarde :"), QStringLiteral("Last backup :")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Last_save = new QLineEdit(this);
    Last_save->setObjectName(QStringLiteral("Last_save"));
    Last_save->setReadOnly(true);
    Label2->setBuddy(Last_save);
    select_compress = new QCheckBox(
        ctx.tr2(QStringLiteral("Compression des sauvegardes"), QStringLiteral("Compress backup data")), this);
    select_compress->setObjectName(QStringLiteral("select_compress"));
    avance = new QProgressBar(this);
    avance->setObjectName(QStringLiteral("avance"));
    avance->setTextVisible(false);

    const DialogButtons buttons = makeDialogButtons(this, ctx.english());
    LMDShapeButton1 = buttons.ok;
    LMDShapeButton2 = buttons.cancel;
    LMDShapeButton3 = buttons.help;

    auto* last = new QFormLayout;
    last->addRow(Label2, Last_save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(repertoire);
    layout->addLayout(last);
    layout->addWidget(select_compress);
    layout->addWidget(avance);
    layout->addStretch();
    layout->addLayout(buttons.row);

    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_save::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &QDialog::reject);
    const AppSettings* settings = &ctx.settings;
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, kHelpContext); });

    FormCreate();

    WindowOptions options;
    options.helpContext = kHelpContext;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_save::FormCreate()
{
    const QString lastSave = m_ctx.store.readString(kSoftware, QStringLiteral("Lastsave")).value_or(QString());
    // When nothing has been stored, the placeholder is shown in the current language.
    Last_save->setText(isUnset(lastSave) ? m_ctx.tr2(QStringLiteral("Aucune"), QStringLiteral("None")) : lastSave);
    const QString lastPath = m_ctx.store.readString(kSoftware, QStringLiteral("Lastsavepath")).value_or(QString());
    // Here the last folder fills in the path itself, so the same folder is used again unless the
    // user changes it.
    if (!isUnset(lastPath))
        repertoire->setPath(lastPath);
    avance->setValue(0);
    // The archive library is part of the program: compression is always available.
    select_compress->setChecked(m_ctx.settings.compress);
}

// Writes to the store only when the box differs from the setting, so the setting and the store
// stay in step; the stored value is "Yes" or "No".
void TForm_save::takeCompressChoice()
{
    const bool chosen = select_compress->isChecked();
    if (chosen == m_ctx.settings.compress)
        return;
    m_ctx.settings.compress = chosen;
    m_ctx.store.writeString(QStringLiteral("Options"), QStringLiteral("Compress"),
                            chosen ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void TForm_save::LMDShapeButton1Click()
{
    const QString instruction = Label1->text();
    // The refusal is a message number, 0 when the folder is acceptable. It depends only on the
    // path and the database folder, not on the compression choice saved next.
    const int refusal = backupFolderRefusal(repertoire->path(), m_ctx.settings.databaseFolder);
    takeCompressChoice();  // whether or not the folder is accepted
    if (refusal != 0) {
        m_ctx.message(refusal);
        return;
    }

    const QString folder = withoutTrailingSeparator(repertoire->path());
    // This is read after takeCompressChoice, so it is the checkbox's state.
    const bool compressed = m_ctx.settings.compress;
    const QString name = QString::fromLatin1(kManualBackupName);
    const QString previous = previousBackupDate(folder, compressed, name);
    // Either placeholder means there is no earlier set to overwrite, so the question is asked only
    // otherwise.
    if (previous != QLatin1String("None") && previous != QLatin1String("Aucune")) {
        if (!m_ctx.ask(m_ctx.tr2(QStringLiteral("Voulez vous écraser la sauvegarde du "),
                                 QStringLiteral("Do you want to erase the backup of "))
                       + previous + QStringLiteral(" ?")))
            return;
    }

    const QString busy = m_ctx.tr2(QStringLiteral("Sauvegarde en cours..."), QStringLiteral("Backup in progress..."));
    ProgressDisplay display(Label1, avance,
                            {busy, busy, busy, m_ctx.tr2(QStringLiteral("Base de données"), QStringLiteral("Database")),
                             m_ctx.tr2(QStringLiteral("Informations de configuration"),
                                       QStringLiteral("Configuration data"))});
    BackupRequest request;
    request.folder = folder;
    request.compressed = compressed;
    // The identity is stamped with the current time; its idsave text is what gets stored as
    // Lastsave on success.
    request.identity = identityFor(m_ctx.settings, name, QDateTime::currentDateTime());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    repertoire->hide();
    Label1->setText(busy);
    avance->setValue(0);
    QString failure;
    try {
        writeBackupSet(m_ctx.db, request, [&](const BackupProgress& p) { display(p); });
    } catch (const BackupError& e) {
        failure = backupFailedMessage(e, m_ctx.english());
    } catch (const fb::DatabaseError& e) {
        // The logbook could not be opened again after its copy.
        failure = databaseErrorMessage(e.message(), m_ctx.english());
    }
    // The cursor is restored before any message, so the message appears with the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        // On failure nothing is recorded as the last backup, and the dialog stays open for another
        // try.
        m_ctx.message(0, failure);
        repertoire->show();
        Label1->setText(instruction);
        avance->setValue(0);
        return;
    }

    // Written only after a successful write, these two values are what both dialogs show and start
    // from the next time.
    m_ctx.store.writeString(kSoftware, QStringLiteral("Lastsave"), request.identity.idsave);
    m_ctx.store.writeString(kSoftware, QStringLiteral("Lastsavepath"), folder);
    accept();
}

}  // namespace kt
