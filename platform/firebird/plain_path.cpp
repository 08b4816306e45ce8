#include "platform/firebird/plain_path.h"

#include "platform/firebird/firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kt::fb {

namespace {

bool deviceOf(const QString& path, dev_t& device)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    device = info.st_dev;
    return true;
}

// Private folders with plain names, most discreet first: the temporary folder, then the
// nearest folder above the file whose path holds no ":" (a hard link cannot leave its file
// system, so one of them must share it).
QStringList candidateFolders(const QString& path)
{
    QStringList candidates{QDir::tempPath()};
    QString folder = QFileInfo(path).absolutePath();
    while (PlainPath::needed(folder) && folder != QLatin1String("/"))
        folder = QFileInfo(folder).absolutePath();
    candidates << folder;
    return candidates;
}

}  // namespace

bool PlainPath::needed(const QString& path) { return path.contains(QLatin1Char(':')); }

PlainPath::PlainPath(const QString& path, Use use) : m_path(path), m_use(use), m_engineName(path)
{
    if (!needed(path))
        return;
    dev_t target = 0;
    if (!deviceOf(use == Use::Existing ? path : QFileInfo(path).absolutePath(), target))
        return;  // nothing there: the engine reports the missing file or folder
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    for (const QString& candidate : candidateFolders(path)) {
        dev_t device = 0;
        if (needed(candidate) || !deviceOf(candidate, device) || device != target)
            continue;
        auto folder = std::make_unique<QTemporaryDir>(candidate + QStringLiteral("/.kilotrak-XXXXXX"));
        if (!folder->isValid())
            continue;
        const QString alias = folder->filePath(name);
        if (use == Use::Existing
            && ::link(QFile::encodeName(path).constData(), QFile::encodeName(alias).constData()) != 0)
            continue;
        m_folder = std::move(folder);
        m_engineName = alias;
        return;
    }
    throw DatabaseError(QStringLiteral("The database %1 cannot be opened: its path holds \":\" and no folder of "
                                       "Kilotrak's own lies on the same file system")
                            .arg(path));
}

PlainPath::~PlainPath()
{
    if (m_folder)
        QFile::remove(m_engineName);  // the link only: the file keeps its real name
}

void PlainPath::publish()
{
    if (!m_folder)
        return;
    const QByteArray from = QFile::encodeName(m_engineName);
    const QByteArray to = QFile::encodeName(m_path);
    if ((m_use == Use::Replace ? ::rename(from.constData(), to.constData()) : ::link(from.constData(), to.constData()))
        != 0)
        throw DatabaseError(QStringLiteral("The database %1 cannot be created: %2")
                                .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
}

}  // namespace kt::fb
