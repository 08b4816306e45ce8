/*
 * Writes a backup set in one of two forms and never leaves a half-written file under its final
 * name. The compressed form closes the tables and zips the database file with the identity text
 * into a ".part" archive, which is renamed into place. The uncompressed form has the Firebird
 * service write the database into a ".part" file, then writes the identity into a second one and
 * renames both, database first. Progress goes to the caller's callback with a step and, where
 * known, a fraction. On failure the part files are removed and a BackupError, or the callback's
 * own exception, goes on to the caller.
 */
#include "backup/backup_operation.h"

#include "core/database.h"
#include "core/regional_format.h"
#include "core/schema.h"
#include "platform/firebird/services.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kt {

namespace {

// The suffix of files still being written. Only a successful rename gives them their final names.
const QString kPart = QStringLiteral(".part");

fb::ServiceLogin serviceLogin()
{
    return {QString::fromLatin1(kDatabaseUser), QString::fromLatin1(kDatabasePassword)};
}

// Used on failure paths only. Swallowing the reopen error lets the original exception be the one
// that reaches the caller.
void reopenQuietly(TDataModule1& db)
{
    try {
        db.openTables();
    } catch (const fb::DatabaseError&) {
        // The failure being reported matters more; the next command reports this one.
    }
}

void writeCompressed(TDataModule1& db, const BackupRequest& request, const BackupProgressFn& progress)
{
    const QString archive = archivePath(request.folder, request.identity.file);
    const QString part = archive + kPart;
    // Removes a ".part" archive left by an interrupted run so the zip starts empty.
    QFile::remove(part);
    // A byte copy is only a database while no connection writes to the file.
    db.closeTables();
    try {
        ZipWriter writer(part);
        writer.addFile(QString::fromLatin1(kDatabaseEntry), db.fileName());
        writer.addData(QString::fromLatin1(kIdentityFile), writeIdentity(request.identity));
        // The zip's progress while writing is reported under the database step.
        writer.close([&](double fraction) {
            if (progress)
                progress({BackupStep::Database, QString(), fraction});
        });
    } catch (const ZipError& e) {
        QFile::remove(part);
        reopenQuietly(db);
        // A ZipError becomes an Archive failure. Other exceptions, including any thrown by the
        // progress callback, pass on unchanged after the same cleanup.
        throw BackupError(BackupError::Kind::Archive, e.message());
    } catch (...) {
        QFile::remove(part);
        reopenQuietly(db);
        throw;
    }
    try {
        // The tables are reopened before the rename. If that fails, the new archive is discarded
        // and the previous one stays in place.
        db.openTables();
        if (progress)
            progress({BackupStep::Configuration, QString(), 1.0});
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    QString error;
    // The rename replaces any earlier archive in one step.
    if (!replaceFile(part, archive, &error)) {
        QFile::remove(part);
        throw BackupError(BackupError::Kind::Files, error);
    }
}

void writeUncompressed(TDataModule1& db, const BackupRequest& request, const BackupProgressFn& progress)
{
    const QString database = setDatabasePath(request.folder);
    const QString identity = setIdentityPath(request.folder);
    const QString databasePart = database + kPart;
    const QString identityPart = identity + kPart;
    QFile::remove(databasePart);
    QFile::remove(identityPart);
    // Removes both parts. It is used until the database part has been renamed, after which only
    // the identity part can remain.
    auto cleanUp = [&] {
        QFile::remove(databasePart);
        QFile::remove(identityPart);
    };

    try {
        // The service's lines tell what it does, not how much is left: no fraction.
        fb::backupDatabase(db.fileName(), databasePart, serviceLogin(), [&](const QString& line) {
            if (progress)
                progress({BackupStep::Line, line, -1});
        });
    } catch (const fb::DatabaseError& e) {
        cleanUp();
        throw BackupError(BackupError::Kind::Database, e.message());
    } catch (...) {
        cleanUp();
        throw;
    }

    try {
        if (progress)
            progress({BackupStep::Configuration, QString(), 1.0});
        QFile file(identityPart);
        const QByteArray text = writeIdentity(request.identity);
        // A failed open, a short write or a failed flush all count as failure.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
            throw BackupError(BackupError::Kind::Files, identityPart + QStringLiteral(": ") + file.errorString());
        file.close();
        QString error;
        // The database is renamed first, so the identity can never describe a database file that
        // is not there.
        if (!replaceFile(databasePart, database, &error))
            throw BackupError(BackupError::Kind::Files, error);
    } catch (...) {
        cleanUp();
        throw;
    }
    // The new database backup is in place: from here the set is the new one even if the
    // identity cannot follow (it then still names the previous backup's date).
    QString error;
    if (!replaceFile(identityPart, identity, &error)) {
        QFile::remove(identityPart);
        throw BackupError(BackupError::Kind::Files, error);
    }
}

}  // namespace

QString archivePath(const QString& folder, const QString& baseName)
{
    return QDir(folder).filePath(baseName + QStringLiteral(".zip"));
}

QString setDatabasePath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(kDatabaseEntry)); }

QString setIdentityPath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(kIdentityFile)); }

void writeBackupSet(TDataModule1& db, const BackupRequest& request, const BackupProgressFn& progress)
{
    if (progress)
        progress({BackupStep::Database, QString(), 0.0});
    if (request.compressed)
        writeCompressed(db, request, progress);
    else
        writeUncompressed(db, request, progress);
}

bool replaceFile(const QString& from, const QString& to, QString* errorText)
{
    // On POSIX a rename replaces an existing target. On failure errno gives the text reported with
    // the target's path.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errorText)
        *errorText = to + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

QString previousBackupDate(const QString& folder, bool compressed, const QString& baseName)
{
    if (compressed) {
        const QFileInfo archive(archivePath(folder, baseName));
        // "None" when no archive of that name exists.
        if (!archive.isFile())
            return QStringLiteral("None");
        const QDateTime changed = archive.lastModified();
        const QLocale locale;
        // For an archive, the date is its modification time: the locale's short date followed by
        // HH:mm:ss.
        return shortDate(locale, changed.date()) + QLatin1Char(' ') + changed.time().toString(QStringLiteral("HH:mm:ss"));
    }
    QFile identity(setIdentityPath(folder));
    if (!identity.open(QIODevice::ReadOnly))
        return QStringLiteral("None");
    // For an uncompressed set, the date is the idsave field of the identity file, of which at most
    // 64 KiB is read.
    return readIdentity(identity.read(64 * 1024)).idsave;
}

}  // namespace kt
