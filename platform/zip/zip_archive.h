#pragma once
// ZIP archives over libzip: writing a new archive from files and in-memory data, reading
// entries of an existing one. Entries are read by index into a file or memory chosen by the
// caller; no entry name ever becomes a path on disk.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

struct zip;
struct zip_source;

namespace kt {

// libzip's own text for what went wrong, with the archive's file name.
class ZipError : public std::runtime_error {
public:
    explicit ZipError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Told how far the work has gone, from 0 to 1. It may throw to abandon the work: the
// exception leaves the archive call once libzip has cleaned up after itself.
using ZipProgress = std::function<void(double fraction)>;

// A new archive written at close(). Until then nothing exists at its path; a failed close
// leaves what was there before, an abandoned one nothing at all (write to a temporary name
// and move it into place to keep a previous archive whatever happens).
class ZipWriter {
public:
    explicit ZipWriter(const QString& path);  // replaces an existing file at close()
    ~ZipWriter();                             // discards the archive when close() did not run
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Entries are stored under the given name, deflated at the usual level 6. A file is
    // read when the archive is written, at close().
    void addFile(const QString& entryName, const QString& sourceFile);
    void addData(const QString& entryName, const QByteArray& data);

    void close(const ZipProgress& progress = {});

private:
    void add(const QString& entryName, ::zip_source* source);

    QString m_path;
    ::zip* m_zip = nullptr;
    QList<QByteArray> m_buffers;  // data of addData(), alive until close()
};

class ZipReader {
public:
    explicit ZipReader(const QString& path);  // throws ZipError when it is not a readable archive
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    QStringList entryNames() const;
    // The entry whose whole name is name, compared case-insensitively; -1 when none. Names
    // with a folder part ("../x", "/x", "a/x") never match a bare name.
    int find(const QString& name) const;
    // A plain file entry: not a folder, not a symbolic link.
    bool isPlainFile(int index) const;
    // A folder entry: its name ends with "/".
    bool isFolder(int index) const;
    // The Unix file mode stored with the entry (type and permission bits); 0 when the archive
    // was made elsewhere and stores none.
    quint32 unixMode(int index) const;
    quint64 size(int index) const;

    // The entry's content, checked against its CRC; refuses entries over maxBytes.
    QByteArray read(int index, qint64 maxBytes) const;
    // Writes the entry's content into targetFile (created or replaced), checked against its
    // CRC; on failure targetFile is removed.
    void extract(int index, const QString& targetFile, const ZipProgress& progress = {}) const;

private:
    QString m_path;
    ::zip* m_zip = nullptr;
};

}  // namespace kt
