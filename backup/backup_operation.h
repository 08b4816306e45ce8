#pragma once
// Writing a backup set into a folder, with no window: the caller shows the progress.
//
// The set is written under temporary names beside the previous one and takes its place only
// when complete, so a failure (a full disk, an engine error, the program killed) leaves the
// previous backup as it was.

#include "backup/backup_set.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace kt {

class TDataModule1;

enum class BackupStep {
    Database,       // the database step begins (fraction 0), or advances (fraction 0..1)
    Line,           // the engine's service printed a line
    Configuration,  // the identity is written; the set is complete after this step
};

struct BackupProgress {
    BackupStep step = BackupStep::Database;
    QString line;           // the service's line, for Line
    double fraction = -1;   // how far the database step has gone, -1 when unknown
};

// May throw to abandon the backup: nothing of the new set is left behind.
using BackupProgressFn = std::function<void(const BackupProgress&)>;

class BackupError : public std::runtime_error {
public:
    enum class Kind {
        Database,  // the engine's backup service failed
        Archive,   // the archive could not be written
        Files,     // a file of the set could not be written or put in place
    };
    BackupError(Kind kind, const QString& detail)
        : std::runtime_error(detail.toStdString()), m_kind(kind), m_detail(detail) {}
    Kind kind() const { return m_kind; }
    const QString& detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_detail;
};

struct BackupRequest {
    QString folder;            // the target folder T
    bool compressed = false;
    BackupIdentity identity;   // identity.file names the archive
};

// The files of the set in the folder: "<file>.zip", or "Kilotrak.fdb" and "sauve.id".
QString archivePath(const QString& folder, const QString& baseName);
QString setDatabasePath(const QString& folder);
QString setIdentityPath(const QString& folder);

// Writes the set. Compressed: the logbook is closed while its file is copied into the
// archive, then opened again. Uncompressed: the engine's backup service writes the portable
// backup while the logbook stays open. Throws BackupError (or what progress threw).
void writeBackupSet(TDataModule1& db, const BackupRequest& request, const BackupProgressFn& progress);

// Moves from over to (replacing to at once); false with errorText on failure.
bool replaceFile(const QString& from, const QString& to, QString* errorText = nullptr);

// The date of the backup already in folder, as the overwrite question names it; "None" when
// there is none. Compressed: the archive's last change, in the locale's short date and time;
// uncompressed: Idsave of the "sauve.id" there.
QString previousBackupDate(const QString& folder, bool compressed, const QString& baseName);

}  // namespace kt
