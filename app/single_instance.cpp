#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace kt {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
constexpr int kTimeoutMs = 2000;
constexpr int kRetryMs = 250;

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

}  // namespace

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
    QLocalSocket socket;
    socket.connectToServer(serverName(dataFolder));
    const bool answered = socket.waitForConnected(kTimeoutMs);
    socket.abort();
    return answered;
}

bool SingleInstance::claim(int waitForCommandMs)
{
    const QString name = serverName(m_dataFolder);
    m_windowReached = false;
    QElapsedTimer waited;
    waited.start();
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError)
            return true;  // the folder cannot hold a lock (read-only, say): run rather than refuse to start
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kTimeoutMs)) {
            socket.write(kRaise);
            socket.waitForBytesWritten(kTimeoutMs);
            socket.disconnectFromServer();
            m_windowReached = true;
            return false;
        }
        if (waited.elapsed() >= waitForCommandMs)
            return false;
        QThread::msleep(kRetryMs);
    }
    // We hold the lock, so a socket left by a crashed run is stale.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    m_server->listen(name);
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto read = [this, socket] {
            if (socket->readAll().contains(kRaise.trimmed())) {
                bringForward();
                Q_EMIT activationRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        if (socket->bytesAvailable() > 0)
            read();  // arrived before the connection above
    }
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
