#include "app/single_instance.h"

#include "platform/system/local_socket.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace kt {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise");
constexpr int kTimeoutMs = 2000;
constexpr int kRetryMs = 250;

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

}  // namespace

QString SingleInstance::socketPath(const QString& dataFolder)
{
    // The user's own runtime folder: in the shared temporary folder another user could take
    // the name first, and later starts would then be answered by a stranger.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo folder(runtime);
    const bool ownFolder = !runtime.isEmpty() && folder.isDir() && folder.ownerId() == ::getuid();
    return (ownFolder ? runtime : QDir::tempPath()) + QLatin1Char('/') + serverName(dataFolder);
}

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent), m_dataFolder(dataFolder), m_lock(lockFileName(dataFolder))
{
    // Held for the whole run: only a dead owner makes the lock stale, never its age.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::serverName(const QString& dataFolder)
{
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder(dataFolder).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("kilotrak-") + QString::fromLatin1(hash.left(16));
}

QString SingleInstance::lockFileName(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("kilotrak.lock"));
}

bool SingleInstance::windowAnswers(const QString& dataFolder)
{
    LocalClient client;
    return client.connectTo(socketPath(dataFolder), kTimeoutMs);
}

bool SingleInstance::claim(int waitForCommandMs)
{
    const QString path = socketPath(m_dataFolder);
    m_windowReached = false;
    QElapsedTimer waited;
    waited.start();
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError)
            return true;  // the folder cannot hold a lock (read-only, say): run rather than refuse to start
        LocalClient client;
        if (client.connectTo(path, kTimeoutMs)) {
            client.write(kRaise + '\n', kTimeoutMs);
            m_windowReached = true;
            return false;
        }
        if (waited.elapsed() >= waitForCommandMs)
            return false;
        QThread::msleep(kRetryMs);
    }
    // We hold the lock, so a socket left by a crashed run is stale.
    LocalServer::removeSocketFile(path);
    m_server = new LocalServer(this);
    connect(m_server, &LocalServer::lineReceived, this, &SingleInstance::onLine);
    m_server->listen(path);  // failing that (a path too long, say), the run goes on without it
    return true;
}

void SingleInstance::onLine(const QByteArray& line)
{
    if (line.trimmed() != kRaise)
        return;
    bringForward();
    Q_EMIT activationRequested();
}

void SingleInstance::bringForward()
{
    if (!m_window)
        return;
    if (m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace kt
