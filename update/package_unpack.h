#pragma once
// Unpacks the update package into the database folder, never outside it: entries with "..",
// absolute names and links refuse the whole package before anything is written. Every entry
// is read and checked first; the files then take their places, replacing what was there,
// except the logbook itself.

#include <QString>
#include <QStringList>

namespace kt {

struct UnpackResult {
    enum class Kind { Done, Unsafe, Unreadable, WriteFailed } kind = Kind::Done;
    QString entry;        // the refused entry (Unsafe)
    QString detail;       // what went wrong (Unreadable, WriteFailed)
    QStringList written;  // relative names of the files written (Done)
    QStringList kept;     // entries left out because they would replace the logbook

    bool ok() const { return kind == Kind::Done; }
};

// The entry's path below the folder ("a/b" for "a\b" or "./a/b"), empty when it would leave
// the folder or is no path at all.
QString safeEntryPath(const QString& entryName);

UnpackResult unpackPackage(const QString& archive, const QString& folder);

}  // namespace kt
