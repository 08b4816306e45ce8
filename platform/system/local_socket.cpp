#include "platform/system/local_socket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace kt {

namespace {

constexpr int kAcceptPauseMs = 200;
constexpr int kReadsPerWake = 16;  // then back to the event loop, however fast a client writes

// False when the path does not fit a socket address (with its terminating zero).
bool socketAddress(const QByteArray& encoded, sockaddr_un* address)
{
    *address = {};
    address->sun_family = AF_UNIX;
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address->sun_path) || encoded.contains('\0'))
        return false;
    std::memcpy(address->sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// The socket's send timeout set to what is left before the deadline; connect waits by it too.
bool setSendTimeout(int fd, const QDeadlineTimer& deadline)
{
    timeval limit = {};  // zero: no limit
    if (!deadline.isForever()) {
        const qint64 ms = std::max<qint64>(deadline.remainingTime(), 1);  // zero would mean forever
        limit.tv_sec = time_t(ms / 1000);
        limit.tv_usec = suseconds_t((ms % 1000) * 1000);
    }
    return ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

bool sameFile(const QByteArray& path, dev_t device, ino_t inode)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_dev == device &&
           info.st_ino == inode;
}

}  // namespace

struct LocalServer::Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray pending;  // what came after the last line break
};

LocalServer::LocalServer(QObject* parent) : QObject(parent) {}

LocalServer::~LocalServer() { close(); }

bool LocalServer::listen(const QString& path)
{
    close();
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address;
    if (!socketAddress(encoded, &address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Linux gives the socket file the socket's own mode (less the umask) at bind: user-only from
    // its first moment, without touching the umask, which every thread of the process shares.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    struct stat bound = {};
    bool ok = ::lstat(encoded.constData(), &bound) == 0;
    // A system that ignores the socket's mode gets it set now, after a moment with the umask's.
    if (ok && (bound.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ok = ::chmod(encoded.constData(), S_IRUSR | S_IWUSR) == 0;
    ok = ok && ::listen(fd, SOMAXCONN) == 0;
    if (!ok) {
        if (sameFile(encoded, bound.st_dev, bound.st_ino))
            ::unlink(encoded.constData());
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = encoded;
    m_device = bound.st_dev;
    m_inode = bound.st_ino;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalServer::acceptPending);
    return true;
}

void LocalServer::close()
{
    while (!m_connections.empty())
        drop(m_connections.front().get());
    if (m_fd < 0)
        return;
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();  // this may run in its own signal
    m_notifier = nullptr;
    if (sameFile(m_path, m_device, m_inode))
        ::unlink(m_path.constData());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool LocalServer::removeSocketFile(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info = {};
    return ::lstat(encoded.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && ::unlink(encoded.constData()) == 0;
}

void LocalServer::acceptPending()
{
    while (m_fd >= 0) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors, say: the connection still waits and would wake us again at
                // once, so rest a moment rather than spin.
                m_notifier->setEnabled(false);
                QTimer::singleShot(kAcceptPauseMs, this, [this] {
                    if (m_notifier)
                        m_notifier->setEnabled(true);
                });
            }
            return;
        }
        // A client that connects and never writes or closes holds a place; the newest is the
        // one likely to speak.
        if (m_connections.size() >= size_t(kMaxConnections))
            drop(m_connections.front().get());
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        Connection* raw = connection.get();
        connect(connection->notifier, &QSocketNotifier::activated, this, [this, raw] { readFrom(raw); });
        m_connections.push_back(std::move(connection));
    }
}

void LocalServer::readFrom(Connection* connection)
{
    if (!holds(connection))
        return;  // dropped while its wake-up was under way: its descriptor may be another's now
    QList<QByteArray> lines;
    bool ended = false;
    char chunk[512];
    for (int round = 0; round < kReadsPerWake && !ended; ++round) {
        const ssize_t n = ::read(connection->fd, chunk, sizeof chunk);
        if (n > 0) {
            QByteArray& pending = connection->pending;
            pending.append(chunk, n);
            qsizetype start = 0;
            for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1)
                lines.append(pending.mid(start, end - start));
            pending.remove(0, start);
            if (pending.size() > kMaxLineLength) {
                pending.clear();  // nothing of a line that long counts
                ended = true;
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {  // closed by the client, or broken
            if (n == 0 && !connection->pending.isEmpty())
                lines.append(connection->pending);
            ended = true;
        }
    }
    if (ended)
        drop(connection);
    // A receiver may close or delete this server.
    const QPointer<LocalServer> alive(this);
    for (const QByteArray& line : std::as_const(lines)) {
        Q_EMIT lineReceived(line);
        if (!alive)
            return;
    }
}

bool LocalServer::holds(const Connection* connection) const
{
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [connection](const auto& held) { return held.get() == connection; });
}

void LocalServer::drop(Connection* connection)
{
    const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                    [connection](const auto& held) { return held.get() == connection; });
    if (found == m_connections.end())
        return;
    connection->notifier->setEnabled(false);  // before its descriptor goes
    connection->notifier->deleteLater();      // this may run in its own signal
    ::close(connection->fd);
    m_connections.erase(found);
}

LocalClient::~LocalClient() { close(); }

bool LocalClient::connectTo(const QString& path, int timeoutMs)
{
    close();
    sockaddr_un address;
    if (!socketAddress(QFile::encodeName(path), &address))
        return false;
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // A server whose queue of connections is full makes connect wait, as long as the send
        // timeout allows.
        if (!setSendTimeout(m_fd, deadline))
            break;
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EISCONN)
            return true;
        if (errno != EINTR || deadline.hasExpired())
            break;
    }
    close();
    return false;
}

bool LocalClient::write(const QByteArray& data, int timeoutMs)
{
    if (m_fd < 0)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype written = 0;
    while (written < data.size()) {
        if (!setSendTimeout(m_fd, deadline))
            return false;
        // MSG_NOSIGNAL: a server gone meanwhile is a failed write, not a SIGPIPE that ends us.
        const ssize_t n = ::send(m_fd, data.constData() + written, size_t(data.size() - written), MSG_NOSIGNAL);
        if (n >= 0)
            written += n;
        else if (errno != EINTR || deadline.hasExpired())
            return false;
    }
    return true;
}

void LocalClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

}  // namespace kt
