/*
 * Restores a backup set in place of the live logbook database. The new file is built beside the
 * live one under a temporary name, either extracted from an archive or produced by the engine's
 * restore service. It is then checked for the four logbook tables before swapIn trades it for the
 * live file. restoreBackupSet drives that order and removes the temporary file on any exception
 * before rethrowing it. swapIn closes the live tables, moves the live file to the kept path, moves
 * the new file in and reopens; a failing step tries to undo the earlier moves and reopens the
 * previous database. Archive and engine errors become RestoreError kinds where they arise.
 */
#include "backup/restore_operation.h"

#include "core/database.h"
#include "core/schema.h"
#include "platform/firebird/services.h"
#include "platform/zip/zip_archive.h"

#include <QFile>
#include <QFileInfo>

namespace kt {

namespace {

// The cap on how many bytes readArchiveIdentity loads into memory from the identity entry.
constexpr qint64 kIdentityMaxBytes = 64 * 1024;

// The temporary name is the live file's path with a suffix, so the new database is built in the
// same folder as the one it replaces.
QString temporaryPath(const QString& databaseFile) { return databaseFile + QStringLiteral(".restoring"); }

// Called only on swapIn's rollback paths, where a failure to reopen must not replace the
// RestoreError about to be thrown.
void reopenQuietly(TDataModule1& db)
{
    try {
        db.openTables();
    } catch (const fb::DatabaseError&) {
        // The failure being reported matters more; the next command reports this one.
    }
}

// Writes the archive's database entry to target and forwards the extraction fraction as the
// Database step. A missing entry, or one that is not a plain file, is NoDatabase and passes
// through the catch untouched. Any ZipError from opening or extracting becomes Archive.
void extractDatabase(const QString& archive, const QString& target, const BackupProgressFn& progress)
{
    try {
        ZipReader reader(archive);
        const int index = reader.find(QString::fromLatin1(kDatabaseEntry));
        if (index < 0 || !reader.isPlainFile(index))
            throw RestoreError(RestoreError::Kind::NoDatabase, QFileInfo(archive).fileName());
        reader.extract(index, target, [&](double fraction) {
            if (progress)
                progress({BackupStep::Database, QString(), fraction});
        });
    } catch (const ZipError& e) {
        throw RestoreError(RestoreError::Kind::Archive, e.message());
    }
}

// Checks first that the backup file exists, so a missing file is reported as NoDatabase rather
// than as a service failure. Each line the service reports goes on as a Line step with no fraction
// (-1).
void restoreWithService(const QString& backupFile, const QString& target, const BackupProgressFn& progress)
{
    if (!QFileInfo(backupFile).isFile())
        throw RestoreError(RestoreError::Kind::NoDatabase, backupFile);
    try {
        fb::restoreDatabase(backupFile, target,
                            {QString::fromLatin1(kDatabaseUser), QString::fromLatin1(kDatabasePassword)},
                            [&](const QString& line) {
                                if (progress)
                                    progress({BackupStep::Line, line, -1});
                            });
    } catch (const fb::DatabaseError& e) {
        throw RestoreError(RestoreError::Kind::Service, e.message());
    }
}

// Keeps the live file aside, moves the new one in and opens it; puts everything back when
// the new one will not open.
void swapIn(TDataModule1& db, const QString& fresh)
{
    const QString live = db.fileName();
    const QString kept = keptDatabasePath(live);
    // The tables are closed before their file is moved aside.
    db.closeTables();
    QString error;
    // When the live file is missing, there is nothing to keep and this step is skipped.
    if (QFileInfo::exists(live) && !replaceFile(live, kept, &error)) {
        reopenQuietly(db);
        throw RestoreError(RestoreError::Kind::Files, error);
    }
    if (!replaceFile(fresh, live, &error)) {
        // Puts the kept file back under the live name before reopening, so the old database is the
        // one that opens.
        replaceFile(kept, live);
        reopenQuietly(db);
        throw RestoreError(RestoreError::Kind::Files, error);
    }
    try {
        db.openTables();
    } catch (const fb::DatabaseError& e) {
        // The rejected file goes back to its temporary name, where restoreBackupSet's cleanup
        // removes it, and the kept file returns to the live name.
        replaceFile(live, fresh);
        replaceFile(kept, live);
        reopenQuietly(db);
        throw RestoreError(RestoreError::Kind::NotALogbook, e.message());
    }
}

}  // namespace

// Returns nullopt when the identity entry is absent or is not a plain file. Any archive error,
// including one from reading, becomes RestoreError Archive.
std::optional<QByteArray> readArchiveIdentity(const QString& archive)
{
    try {
        ZipReader reader(archive);
        const int index = reader.find(QString::fromLatin1(kIdentityFile));
        if (index < 0 || !reader.isPlainFile(index))
            return std::nullopt;
        return reader.read(index, kIdentityMaxBytes);
    } catch (const ZipError& e) {
        throw RestoreError(RestoreError::Kind::Archive, e.message());
    }
}

QString keptDatabasePath(const QString& databaseFile) { return databaseFile + QStringLiteral(".before-restore"); }

// Attaches read-only with the logbook's credentials and counts how many of the four table names
// exist in the system catalogue. No row, or any count but 4, is NotALogbook with the file name; an
// engine error is NotALogbook with the engine's message.
void checkLogbookDatabase(const QString& databaseFile, bool readEveryRow)
{
    try {
        fb::ConnectParams params;
        params.user = QString::fromLatin1(kDatabaseUser);
        params.password = QString::fromLatin1(kDatabasePassword);
        auto attachment = fb::Attachment::attach(databaseFile, params);
        fb::TransactionOptions options;
        options.readOnly = true;
        auto tx = attachment->startTransaction(options);
        auto statement = attachment->prepare(
            *tx, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN"
                                " ('PLEINS', 'VEHICULES', 'DEPENSES', 'ALERTES')"));
        auto rows = statement->open(*tx);
        if (!rows->next() || rows->integer(0) != 4)
            throw RestoreError(RestoreError::Kind::NotALogbook, QFileInfo(databaseFile).fileName());
        rows->close();
        // Reading every row reaches every data page: a damaged file shows here, not later.
        for (const char* table : {"PLEINS", "VEHICULES", "DEPENSES", "ALERTES"}) {
            // With readEveryRow false, the loop ends on its first pass, so only the catalogue
            // query runs.
            if (!readEveryRow)
                break;
            auto count = attachment->prepare(*tx, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
            auto counted = count->open(*tx);
            // Only fetching the row matters here; the count itself is not looked at.
            counted->next();
        }
        tx->commit();
        attachment->detach();
    } catch (const fb::DatabaseError& e) {
        throw RestoreError(RestoreError::Kind::NotALogbook, e.message());
    }
}

void restoreBackupSet(TDataModule1& db, const RestoreRequest& request, const BackupProgressFn& progress)
{
    const QString fresh = temporaryPath(db.fileName());
    // Clears a temporary file left by an earlier attempt before a new one is built at that name.
    QFile::remove(fresh);
    try {
        if (progress)
            progress({BackupStep::Database, QString(), 0.0});
        if (request.compressed)
            extractDatabase(request.archive, fresh, progress);
        else
            restoreWithService(request.backupFile, fresh, progress);
        // The restore service has just written every page itself; a byte copy is read through.
        checkLogbookDatabase(fresh, request.compressed);
        swapIn(db, fresh);
    } catch (...) {
        // Any exception, including one thrown by progress, removes the temporary file and is
        // rethrown unchanged. After a failed swap the new file is back at this name, so it is
        // removed too.
        QFile::remove(fresh);
        throw;
    }
    // The Configuration step at 1.0 is reported only once the swap has succeeded.
    if (progress)
        progress({BackupStep::Configuration, QString(), 1.0});
}

}  // namespace kt
