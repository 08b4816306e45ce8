#include "update/package_unpack.h"

#include "core/database.h"

#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>

namespace kt {

namespace {

struct Planned {
    int index = -1;
    QString path;  // relative to the folder
    bool folder = false;
    quint32 mode = 0;
};

// True when a part of the path below the folder is already a symbolic link: writing there
// would land wherever the link points.
bool passesThroughLink(const QString& folder, const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QString at = folder;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        at += QLatin1Char('/') + parts[i];
        const QFileInfo info(at);
        if (info.isSymLink())
            return true;
        if (!info.exists())
            return false;
    }
    return false;
}

// Permissions as the package gives them, never more than rwxr-xr-x.
QFileDevice::Permissions permissionsOf(quint32 mode)
{
    const quint32 bits = (mode & 0777) ? (mode & 0755) : 0644;
    QFileDevice::Permissions p;
    if (bits & 0400) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (bits & 0200) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (bits & 0100) p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (bits & 0040) p |= QFileDevice::ReadGroup;
    if (bits & 0010) p |= QFileDevice::ExeGroup;
    if (bits & 0004) p |= QFileDevice::ReadOther;
    if (bits & 0001) p |= QFileDevice::ExeOther;
    return p;
}

}  // namespace

QString safeEntryPath(const QString& entryName)
{
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || drive.match(name).hasMatch()
        || name.contains(QChar(0)))
        return {};
    QStringList kept;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            kept << part;
    }
    return kept.join(QLatin1Char('/'));
}

UnpackResult unpackPackage(const QString& archive, const QString& folder)
{
    UnpackResult result;
    try {
        const ZipReader zip(archive);
        const QStringList names = zip.entryNames();

        // Every entry is judged before a single file is written. The logbook is never replaced:
        // a package that carries one (an empty logbook for new installations) would wipe
        // years of records.
        const QString logbook = QFileInfo(TDataModule1::fileNameIn(folder)).fileName();
        QList<Planned> plan;
        for (int i = 0; i < names.size(); ++i) {
            Planned entry;
            entry.index = i;
            entry.path = safeEntryPath(names[i]);
            entry.folder = zip.isFolder(i);
            entry.mode = zip.unixMode(i);
            // Only files and folders: links, devices and pipes are refused. Many tools store
            // permissions without a file type; those are plain files.
            const mode_t type = mode_t(entry.mode) & S_IFMT;
            const bool kindOk = type == 0 || type == (entry.folder ? S_IFDIR : S_IFREG);
            if (entry.path.isEmpty() || !kindOk || passesThroughLink(folder, entry.path)) {
                result.kind = UnpackResult::Kind::Unsafe;
                result.entry = names[i];
                return result;
            }
            if (!entry.folder && entry.path == logbook) {
                result.kept << entry.path;
                continue;
            }
            plan << entry;
        }

        // Everything is read (and its CRC checked) into a folder beside the targets first.
        QTemporaryDir staging(QDir(folder).filePath(QStringLiteral(".kilotrak-update-XXXXXX")));
        if (!staging.isValid()) {
            result.kind = UnpackResult::Kind::WriteFailed;
            result.detail = staging.errorString();
            return result;
        }
        for (const Planned& entry : plan) {
            if (!entry.folder)
                zip.extract(entry.index, staging.filePath(QString::number(entry.index)));
        }

        for (const Planned& entry : plan) {
            const QString target = QDir(folder).filePath(entry.path);
            const QString parent = entry.folder ? target : QFileInfo(target).path();
            if (!QDir().mkpath(parent)) {
                result.kind = UnpackResult::Kind::WriteFailed;
                result.detail = parent;
                return result;
            }
            if (entry.folder)
                continue;
            const QString staged = staging.filePath(QString::number(entry.index));
            QFile::setPermissions(staged, permissionsOf(entry.mode));
            // rename() replaces a file in one step (a link in the way is replaced, not followed).
            if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
                result.kind = UnpackResult::Kind::WriteFailed;
                result.detail = target;
                return result;
            }
            result.written << entry.path;
        }
    } catch (const ZipError& e) {
        result.kind = UnpackResult::Kind::Unreadable;
        result.detail = e.message();
    }
    return result;
}

}  // namespace kt
