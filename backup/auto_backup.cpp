/*
 * Runs the backup taken at exit without a window. autoBackupRefusal checks the configured folder
 * first. runAutoBackup then writes a fresh set under the fixed name and moves it into a rotation
 * slot, chosen from the slots already in the folder.
 */
#include "backup/auto_backup.h"

#include "backup/backup_set.h"
#include "backup/rotation.h"
#include "core/settings.h"

#include <QDir>
#include <QFileInfo>

namespace kt {

int autoBackupRefusal(const AppSettings& settings)
{
    const QString folder = withoutTrailingSeparator(settings.savePath);
    // The literal "None" counts as no folder set, the same as an empty path.
    if (folder.isEmpty() || folder == QLatin1String("None"))
        return 24;
    if (sameFolder(folder, settings.workingFolder) || sameFolder(folder, settings.databaseFolder))
        return 25;
    if (!QFileInfo(folder).isDir())
        return 28;
    return 0;
}

QString runAutoBackup(TDataModule1& db, const AppSettings& settings, const QDateTime& now,
                      const BackupProgressFn& progress)
{
    const QString folder = withoutTrailingSeparator(settings.savePath);
    const bool compressed = settings.compress;
    const QString name = QString::fromLatin1(kAutoBackupName);

    BackupRequest request;
    request.compressed = compressed;
    request.identity = identityFor(settings, name, now);
    QString fresh;
    if (compressed) {
        request.folder = folder;
        fresh = archivePath(folder, name);
    } else {
        // Always a fresh folder: a leftover of an interrupted run never mixes with the new set.
        fresh = QDir(folder).filePath(name);
        QDir(fresh).removeRecursively();
        if (!QDir().mkpath(fresh))
            throw BackupError(BackupError::Kind::Files, fresh);
        request.folder = fresh;
    }
    // On any failure an uncompressed set's fresh folder is removed. A compressed set's ".part"
    // archive is already removed by writeBackupSet itself.
    try {
        writeBackupSet(db, request, progress);
    } catch (...) {
        if (!compressed)
            QDir(fresh).removeRecursively();
        throw;
    }

    const int n = settings.nbSaveAuto;
    // The slot is chosen only after the set has been written, so a failed write never touches the
    // kept slots.
    const int k = chooseRotationSlot(n, readRotationSlots(folder, n, compressed), now);
    const QString slot = rotationSlotPath(folder, k, compressed);
    QString error;
    if (!moveIntoSlot(fresh, slot, &error))
        throw BackupError(BackupError::Kind::Files, error);
    return slot;
}

}  // namespace kt
