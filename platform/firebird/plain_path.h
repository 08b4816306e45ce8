#pragma once
// The engine reads a path holding ":" as host:path and refuses it as a remote name, and it
// follows symbolic links before it looks. Such a file is handed to the engine under a hard
// link of our own with a plain name, in a private folder on the same file system; the link
// goes when this object does.

#include <QString>

#include <memory>

class QTemporaryDir;

namespace kt::fb {

class PlainPath {
public:
    enum class Use { Existing, New, Replace };

    // For Use::New the file does not exist yet: the engine creates it under the plain name
    // and publish() then links it to its real one. Use::Replace is for a file the engine
    // writes whole and lets go (a restore): publish() moves it over the real one. Throws
    // DatabaseError when no plain name can be made (no folder of ours on the same file system).
    PlainPath(const QString& path, Use use);
    ~PlainPath();
    PlainPath(const PlainPath&) = delete;
    PlainPath& operator=(const PlainPath&) = delete;

    // The name to hand the engine: the path itself when it holds no ":".
    const QString& engineName() const { return m_engineName; }
    // After the engine created the file under engineName(): gives it the real path.
    void publish();

    static bool needed(const QString& path);

private:
    QString m_path;
    Use m_use;
    QString m_engineName;
    std::unique_ptr<QTemporaryDir> m_folder;
};

}  // namespace kt::fb
