#pragma once
// The automatic backup at exit, with no window: the set goes into the automatic backup folder
// under the name "auto_bck", then into its rotation slot.

#include "backup/backup_operation.h"

#include <QDateTime>
#include <QString>

namespace kt {

struct AppSettings;
class TDataModule1;

// The refusal of the automatic backup folder: 24 none set, 25 the working folder or the
// database folder, 28 missing; 0 when the backup can run.
int autoBackupRefusal(const AppSettings& settings);

// Writes the set and moves it into its slot; returns the slot's path. Throws BackupError
// (or what progress threw); the kept slots are then as they were.
QString runAutoBackup(TDataModule1& db, const AppSettings& settings, const QDateTime& now,
                      const BackupProgressFn& progress);

}  // namespace kt
