/*
 * A dialog that restores a backup set chosen by the user. LMDShapeButton1Click checks the pick and
 * reads the set's identity, either from a ".zip" archive or from the "sauve.id" beside the picked
 * file. When the set is compressed it then locates the archive, and it hands over to restore for a
 * current set or to migrate for an older-generation one. Both helpers turn every RestoreError,
 * MigrationError or engine error into a message and return false, and the dialog then puts back
 * its instruction and chooser. On success the options recorded in the identity are taken over and
 * the dialog is accepted.
 */
#include "backup/ui/form_restore.h"

#include "backup/backup_messages.h"
#include "backup/backup_set.h"
#include "backup/migration.h"
#include "backup/restore_operation.h"
#include "backup/ui/path_chooser.h"
#include "backup/ui/progress_display.h"
#include "core/app_context.h"
#include "core/default_names.h"
#include "core/error_messages.h"
#include "core/settings_store.h"
#include "core/ui/dialog_buttons.h"
#include "core/ui/window_conventions.h"
#include "platform/firebird/firebird.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt {

namespace {

// The help topic shared by the Help button and the window conventions.
constexpr int kHelpContext = 19;
const QString kSoftware = QStringLiteral("Software");

// Either language's placeholder counts as no value, but an empty string does not, so FormCreate
// maps empty values to "None" first.
bool isUnset(const QString& value) { return value == QLatin1String("None") || value == QLatin1String("Aucune"); }

}  // namespace

// The result alternates descriptions and patterns separated by "|". For example, English with
// compression on gives "Zip backup|*.zip|Normal backup|*.id".
QString TForm_restore::fileFilter(bool english, bool compress)
{
    if (english)
        return compress ? QStringLiteral("Zip backup|*.zip|Normal backup|*.id")
                        : QStringLiteral("Normal backup|*.id|Zip backup|*.zip");
    return compress ? QStringLiteral("Sauvegarde compressée|*.zip|Sauvegarde non compressée|*.id")
                    : QStringLiteral("Sauvegarde non compressée|*.id|Sauvegarde compressée|*.zip");
}

TForm_restore::TForm_restore(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_restore"));
    setWindowTitle(ctx.tr2(QStringLiteral("Restauration des véhicules"), QStringLiteral("Vehicles Restoration")));

    Label1 = new QLabel(ctx.tr2(QStringLiteral("Sélectionnez le fichier de sauvegarde (*.id ou *.zip) puis pressez OK"),
                                QStringLiteral("Select the backup file (*.id or *.zip) and press OK")),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumHeight(Label1->fontMetrics().lineSpacing() * 3);  // the status and a long engine line
    repertoire = new PathChooser(PathChooser::Mode::File, this);
    repertoire->setObjectName(QStringLiteral("repertoire"));
    repertoire->setDialogTitle(windowTitle());
    // The filter order follows the compression setting as it is when the dialog is built.
    repertoire->setFilter(fileFilter(ctx.english(), ctx.settings.compress));
    repertoire->setToolTip(ctx.tr2(QStringLiteral("Fichier sauve.id ou archive de la sauvegarde"),
                                   QStringLiteral("The backup's sauve.id file or archive")));
    Label2 = new QLabel(ctx.tr2(QStringLiteral("Dernière sauvegarde :"), QStringLiteral("Last backup :")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Last_save = new QLineEdit(this);
    Last_save->setObjectName(QStringLiteral("Last_save"));
    Last_save->setReadOnly(true);
    Label2->setBuddy(Last_save);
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
    layout->addWidget(avance);
    layout->addStretch();
    layout->addLayout(buttons.row);

    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_restore::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &QDialog::reject);
    const AppSettings* settings = &ctx.settings;
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, kHelpContext); });

    FormCreate();

    WindowOptions options;
    options.helpContext = kHelpContext;
    // Routes the window's OK shortcut through the same handler as the OK button.
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_restore::FormCreate()
{
    // Reads what the save dialog records after a successful backup: the set's Idsave text and the
    // folder it went to.
    QString lastSave = m_ctx.store.readString(kSoftware, QStringLiteral("Lastsave")).value_or(QString());
    QString lastPath = m_ctx.store.readString(kSoftware, QStringLiteral("Lastsavepath")).value_or(QString());
    if (lastSave.isEmpty())
        lastSave = QStringLiteral("None");
    if (lastPath.isEmpty())
        lastPath = QStringLiteral("None");
    Last_save->setText(isUnset(lastSave) ? m_ctx.tr2(QStringLiteral("Aucune"), QStringLiteral("None")) : lastSave);
    // Unlike the save dialog, which fills in the path, this dialog only uses the last folder as
    // the chooser's starting folder.
    if (!isUnset(lastPath))
        repertoire->setStartFolder(lastPath);
    avance->setValue(0);
}

void TForm_restore::LMDShapeButton1Click()
{
    const QString instruction = Label1->text();
    const QString picked = repertoire->path().trimmed();
    // The folder is that of the picked file: for "D:/bk/sauve.id" it is "D:/bk". An empty pick
    // gives an empty folder and message 24.
    const QString folder = picked.isEmpty() ? QString() : withoutTrailingSeparator(QFileInfo(picked).absolutePath());
    if (folder.isEmpty()) {
        m_ctx.message(24);
        return;
    }
    // A pick from the database's own folder is refused with message 26.
    if (sameFolder(folder, m_ctx.settings.databaseFolder)) {
        m_ctx.message(26);
        return;
    }

    // Only ".zip" exactly is an archive pick; anything else reads the "sauve.id" of its folder.
    const bool archivePick = picked.endsWith(QLatin1String(".zip"), Qt::CaseSensitive);
    RestoredIdentity identity;
    if (archivePick) {
        std::optional<QByteArray> text;
        try {
            text = readArchiveIdentity(picked);
        } catch (const RestoreError& e) {
            m_ctx.message(0, restoreFailedMessage(e, m_ctx.english()));
            return;
        }
        // An archive with no identity entry gets message 48. The archive path asks no confirmation
        // question, unlike the folder path below.
        if (!text) {
            m_ctx.message(48);
            return;
        }
        identity = readIdentity(*text);
    } else {
        QFile file(QDir(folder).filePath(QString::fromLatin1(kIdentityFile)));
        // When the file cannot be opened, identity stays default-constructed and hasDate decides
        // below.
        if (file.open(QIODevice::ReadOnly))
            identity = readIdentity(file.read(64 * 1024));
        if (!identity.hasDate()) {
            m_ctx.message(27);
            return;
        }
        // Before overwriting, the user is asked a question that names the set by its Idsave text.
        if (!m_ctx.ask(m_ctx.tr2(QStringLiteral("La restauration du "), QStringLiteral("The restoration of the "))
                       + identity.idsave
                       + m_ctx.tr2(QStringLiteral(" va écrasez les bases actuelles ?"),
                                   QStringLiteral(" will delete the databases on your disk ?"))))
            return;
    }

    const bool compressed = identity.compressed();
    QString archive;
    if (compressed) {
        // For a folder pick, the archive is the identity's file name plus ".zip" in the same
        // folder; for example, file "bck" gives "<folder>/bck.zip".
        archive = archivePick ? picked : QDir(folder).filePath(identity.file + QStringLiteral(".zip"));
        if (!QFileInfo(archive).isFile()) {
            m_ctx.message(41);
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    repertoire->hide();
    Label1->setText(m_ctx.tr2(QStringLiteral("Restauration en cours..."), QStringLiteral("Restoration in progress...")));
    // Older-generation sets are migrated using the folder. Current sets are restored with the
    // database entry's name joined to the folder, which only the uncompressed restore uses.
    const bool restored = identity.fromOlderGeneration()
                              ? migrate(compressed, archive, folder)
                              : restore(compressed, archive, QDir(folder).filePath(QString::fromLatin1(kDatabaseEntry)));
    QApplication::restoreOverrideCursor();
    // On failure the chooser and the instruction come back and the dialog stays open for another
    // pick.
    if (!restored) {
        repertoire->show();
        Label1->setText(instruction);
        avance->setValue(0);
        return;
    }
    // The options recorded in the set are taken over only after a successful restore or migration.
    takeOverOptions(identity, m_ctx.settings);
    accept();
}

bool TForm_restore::restore(bool compressed, const QString& archive, const QString& backupFile)
{
    ProgressDisplay display(
        Label1, avance,
        {m_ctx.tr2(QStringLiteral("Restoration en cours..."), QStringLiteral("Restoration in progress...")),
         m_ctx.tr2(QStringLiteral("Restoration en cours..."), QStringLiteral("Restore in progress...")),
         m_ctx.tr2(QStringLiteral("Restauration en cours..."), QStringLiteral("Restoration in progress...")),
         m_ctx.tr2(QStringLiteral("Base de données"), QStringLiteral("Database")),
         m_ctx.tr2(QStringLiteral("Informations de configuration"), QStringLiteral("Configuration data"))});
    RestoreRequest request;
    request.compressed = compressed;
    request.archive = archive;
    request.backupFile = backupFile;
    QString failure;
    try {
        restoreBackupSet(m_ctx.db, request, [&](const BackupProgress& p) { display(p); });
    } catch (const RestoreError& e) {
        failure = restoreFailedMessage(e, m_ctx.english());
    } catch (const fb::DatabaseError& e) {
        failure = databaseErrorMessage(e.message(), m_ctx.english());
    }
    if (failure.isEmpty())
        return true;
    // The wait cursor is lifted while the message is up and set again afterwards, so the caller's
    // single restoreOverrideCursor still balances its own setOverrideCursor.
    QApplication::restoreOverrideCursor();
    m_ctx.message(0, failure);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return false;
}

bool TForm_restore::migrate(bool compressed, const QString& archive, const QString& folder)
{
    MigrationRequest request;
    request.compressed = compressed;
    request.archive = archive;
    request.folder = folder;
    request.oilChangeLabel = oilChangeLabel(m_ctx.english());
    const QString status = m_ctx.tr2(QStringLiteral("Migration en cours..."), QStringLiteral("Migration in progress..."))
                           + QLatin1Char('\n') + m_ctx.tr2(QStringLiteral("Base : "), QStringLiteral("Database : "));
    QString failure;
    avance->setRange(0, 0);  // busy: the number of tables is known only as they come
    try {
        // Each table's file name is shown as its migration begins; repaint draws it at once, since
        // the migration runs inside this call.
        migrateOldBackup(m_ctx.db, request, [&](const QString& file) {
            Label1->setText(status + file);
            Label1->repaint();
        });
        Label1->setText(m_ctx.tr2(QStringLiteral("Restauration en cours..."), QStringLiteral("Restoration in progress..."))
                        + QLatin1Char('\n')
                        + m_ctx.tr2(QStringLiteral("Informations de configuration"), QStringLiteral("Configuration data")));
        // A range of 0..1 at value 1 shows the bar full once every table has been migrated.
        avance->setRange(0, 1);
        avance->setValue(1);
    } catch (const MigrationError& e) {
        failure = migrationFailedMessage(e, m_ctx.english());
    } catch (const fb::DatabaseError& e) {
        failure = databaseErrorMessage(e.message(), m_ctx.english());
    }
    if (failure.isEmpty())
        return true;
    // Returns the bar from the busy 0..0 state to QProgressBar's default range, so the caller's
    // setValue(0) shows an empty bar.
    avance->setRange(0, 100);
    QApplication::restoreOverrideCursor();
    m_ctx.message(0, failure);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return false;
}

}  // namespace kt
