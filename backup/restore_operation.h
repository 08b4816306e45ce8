#pragma once
// Putting a backup set back in place of the logbook, with no window.
//
// The new database is made beside the live one under a temporary name (extracted from the
// archive, or restored by the engine's service), opened and checked for the logbook's
// tables; only then is the live file kept as "Kilotrak.fdb.before-restore" (replacing the
// one of the previous restore) and the new one moved into place. Any failure before that
// leaves the live database as it was, open.

#include "backup/backup_operation.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kt {

class TDataModule1;

class RestoreError : public std::runtime_error {
public:
    enum class Kind {
        Archive,        // the archive cannot be read (not a ZIP, truncated, damaged)
        NoDatabase,     // the set has no "Kilotrak.fdb"
        Service,        // the engine's restore service failed
        NotALogbook,    // what the set holds is not a logbook database
        Files,          // a file could not be written or moved
    };
    RestoreError(Kind kind, const QString& detail)
        : std::runtime_error(detail.toStdString()), m_kind(kind), m_detail(detail) {}
    Kind kind() const { return m_kind; }
    const QString& detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_detail;
};

struct RestoreRequest {
    bool compressed = false;
    QString archive;     // compressed: the archive holding "Kilotrak.fdb"
    QString backupFile;  // uncompressed: the engine's backup "Kilotrak.fdb"
};

// The identity file of an archive (its entry named "sauve.id" in any letter case), read in
// memory; nullopt when the archive has none. Throws RestoreError (Archive).
std::optional<QByteArray> readArchiveIdentity(const QString& archive);

// Where the live database is kept by the last restore.
QString keptDatabasePath(const QString& databaseFile);

// Restores the set over the live database of db. Throws RestoreError (or what progress
// threw); the live database is then untouched and open.
void restoreBackupSet(TDataModule1& db, const RestoreRequest& request, const BackupProgressFn& progress);

// Throws RestoreError (NotALogbook) unless databaseFile opens and holds the logbook's tables;
// readEveryRow also reads all their rows, which reaches every data page of a byte copy.
void checkLogbookDatabase(const QString& databaseFile, bool readEveryRow);

}  // namespace kt
