// kilotrak backup: the set of the backup window into a folder, or the automatic backup with
// its rotation. A run asked to end stops the backup; the previous set then stays as it was.

#include "app/command_output.h"
#include "app/command_texts.h"
#include "app/commands.h"
#include "backup/auto_backup.h"
#include "backup/backup_messages.h"
#include "backup/backup_operation.h"
#include "backup/backup_set.h"
#include "core/app_context.h"
#include "core/error_messages.h"
#include "core/messages.h"
#include "core/settings_store.h"
#include "platform/firebird/firebird.h"

#include <QDateTime>
#include <QDir>

namespace kt::cli {

namespace {

const QString kSoftware = QStringLiteral("Software");

struct Stopped {};

bool isUnset(const QString& value)
{
    return value.trimmed().isEmpty() || value == QLatin1String("None") || value == QLatin1String("Aucune");
}

// A refusal of the backup folder checks (24 none, 25 the database folder, 28 missing).
QString folderRefusalText(int refusal, const QString& folder, bool english)
{
    if (refusal == 28)
        return missingFolderText(withoutTrailingSeparator(folder), english);
    return messageText(refusal, english) + QStringLiteral(": ") + QDir::toNativeSeparators(folder);
}

// Runs work, turning its failures into the reason printed; the exit status.
int guarded(const std::function<void()>& work, bool english, bool automatic)
{
    try {
        work();
        return 0;
    } catch (const Stopped&) {
        printReason(interruptedText(english));
    } catch (const BackupError& e) {
        printReason(backupFailedMessage(e, english, automatic));
    } catch (const fb::DatabaseError& e) {
        // The logbook could not be opened again after its copy.
        printReason(databaseErrorMessage(e.message(), english));
    }
    return 1;
}

}  // namespace

int runBackup(const CommandRequest& request, AppContext& ctx, const Interrupted& interrupted)
{
    AppSettings& settings = ctx.settings;
    const bool english = settings.english;
    // The form asked for holds for this run; the setting stays as the options window left it.
    if (request.compress)
        settings.compress = *request.compress;
    const BackupProgressFn progress = [&interrupted](const BackupProgress&) {
        if (interrupted())
            throw Stopped{};
    };

    if (request.automatic) {
        const int refusal = autoBackupRefusal(settings);
        if (refusal == 24) {
            printReason(noAutoBackupFolderText(english));
            return 1;
        }
        if (refusal != 0) {
            printReason(folderRefusalText(refusal, settings.savePath, english));
            return 1;
        }
        return guarded([&] { runAutoBackup(ctx.db, settings, QDateTime::currentDateTime(), progress); }, english,
                       true);
    }

    QString folder = request.folder;
    if (folder.isEmpty()) {
        folder = ctx.store.readString(kSoftware, QStringLiteral("Lastsavepath")).value_or(QString());
        if (isUnset(folder)) {
            printReason(noBackupFolderText(english));
            return 1;
        }
    }
    const int refusal = backupFolderRefusal(folder, settings.databaseFolder);
    if (refusal != 0) {
        printReason(folderRefusalText(refusal, folder, english));
        return 1;
    }
    BackupRequest backup;
    backup.folder = withoutTrailingSeparator(folder);
    backup.compressed = settings.compress;
    backup.identity = identityFor(settings, QString::fromLatin1(kManualBackupName), QDateTime::currentDateTime());
    const int status = guarded([&] { writeBackupSet(ctx.db, backup, progress); }, english, false);
    if (status == 0) {
        // As after the window's backup: its next opening shows this one and offers its folder.
        ctx.store.writeString(kSoftware, QStringLiteral("Lastsave"), backup.identity.idsave);
        ctx.store.writeString(kSoftware, QStringLiteral("Lastsavepath"), backup.folder);
    }
    return status;
}

}  // namespace kt::cli
