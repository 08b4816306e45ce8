#pragma once
// A Unix domain stream socket at a path, for short lines between processes of one user: the
// server end reads on the event loop, the client end connects and writes with a time limit.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <sys/types.h>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace kt {

class LocalServer : public QObject {
    Q_OBJECT
public:
    explicit LocalServer(QObject* parent = nullptr);
    ~LocalServer() override;  // closes

    // Listens at path, a socket only its owner may connect to. False when the path is too long
    // for a socket address, something is already there or the system refuses.
    bool listen(const QString& path);
    bool isListening() const { return m_fd >= 0; }
    // Stops listening, drops the connections and removes the socket file if it is still ours.
    void close();

    // Removes the socket file at path, left by a server that is gone. Anything else there
    // (a plain file, a folder) is left alone. False when nothing was removed.
    static bool removeSocketFile(const QString& path);

    // The most a client may send without a line break before it is dropped, and the most
    // connections kept open at once: past that the oldest goes.
    static constexpr int kMaxLineLength = 1024;
    static constexpr int kMaxConnections = 8;

Q_SIGNALS:
    // A line a client sent, without its line break. The last piece before the client closed
    // counts as a line too.
    void lineReceived(const QByteArray& line);

private:
    struct Connection;

    void acceptPending();
    void readFrom(Connection* connection);
    bool holds(const Connection* connection) const;
    void drop(Connection* connection);

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_path;  // encoded as the system has it
    dev_t m_device = 0;  // the socket file as bound, so that close never removes another's
    ino_t m_inode = 0;
    std::vector<std::unique_ptr<Connection>> m_connections;  // oldest first
};

// The client end. Every call blocks for at most its time limit.
class LocalClient {
public:
    LocalClient() = default;
    ~LocalClient();
    LocalClient(const LocalClient&) = delete;
    LocalClient& operator=(const LocalClient&) = delete;

    // False when no server listens at path (none there, a file left by a crash, a path too
    // long) or it did not take the connection in time.
    bool connectTo(const QString& path, int timeoutMs);
    // Writes all of data; false when the connection broke or the time ran out.
    bool write(const QByteArray& data, int timeoutMs);
    void close();

private:
    int m_fd = -1;
};

}  // namespace kt
