#pragma once
// The backup and restore refusals that the message catalogue has no number for.

#include <QString>

namespace kt {

class BackupError;
class RestoreError;
class MigrationError;

// A failed manual backup (automatic: the wording of the automatic backup), with the reason.
QString backupFailedMessage(const BackupError& error, bool english, bool automatic = false);
// A failed restore, saying that the logbook in use was kept, with the reason.
QString restoreFailedMessage(const RestoreError& error, bool english);
// A failed migration of an older generation's backup, naming the file and the row, saying
// that the logbook in use was kept.
QString migrationFailedMessage(const MigrationError& error, bool english);

}  // namespace kt
