#pragma once
// HTTP(S) and FTP transfers over libcurl. Each call blocks until its transfer is over, so a
// client is used on a worker thread, never on the interface's: progress goes to a callback
// (on the worker thread) and a flag set from any thread stops a transfer at once. HTTPS
// certificates are verified against the system's store, or against a CA file given instead.
// Proxy credentials go to curl and nowhere else: no result text ever holds them.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>

typedef void CURL;

namespace kt::net {

struct Proxy {
    QString host;      // empty: no proxy at all (the environment's proxy variables neither)
    int port = 80;
    QString user;      // empty: no credentials
    QString password;
};

struct ClientOptions {
    Proxy proxy;
    QString caFile;           // empty: the system's certificate store
    QString userAgent;
    QString accept;           // the Accept header of HTTP requests, empty for curl's own
    bool httpsOnly = false;   // every address, redirects included, must be https
    bool ftpActive = false;   // FTP data connections opened by the server (PORT/EPRT)
    QString ftpUser;          // FTP login, empty for curl's anonymous default
    QString ftpPassword;
    long connectTimeoutSeconds = 20;
    long stallSeconds = 30;   // a transfer that moves no byte for this long fails
    const std::atomic_bool* cancel = nullptr;
    // Bytes received so far and the expected total (0 while unknown).
    std::function<void(qint64 received, qint64 total)> progress;
};

enum class Failure {
    None,
    Connect,      // no connection to the server or the proxy (refused, unknown host, timeout)
    Certificate,  // the server's certificate was not trusted or did not name it
    Insecure,     // an address other than https where only https is allowed
    Login,        // the server or the proxy refused the credentials
    NotFound,     // HTTP 404, no such FTP file
    Status,       // another HTTP error status
    Partial,      // the transfer ended before the announced length
    TooLarge,     // an answer over the size allowed for it
    File,         // the target file could not be written
    Cancelled,
    Other,
};

struct Result {
    Failure failure = Failure::None;
    int status = 0;          // the last HTTP status or FTP reply code
    qint64 length = -1;      // the announced length (HEAD, FTP SIZE, download), -1 when unknown
    qint64 received = 0;     // bytes received by a transfer
    QByteArray body;         // post() and get()
    QUrl effectiveUrl;       // where the last request ended after redirects
    QString detail;          // curl's own words, for a log; never shown as a message

    bool ok() const { return failure == Failure::None; }
};

// One connection kept across calls (keep-alive, cookies), for one thread at a time.
class Client {
public:
    explicit Client(ClientOptions options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // A form posted as application/x-www-form-urlencoded; the answer's body is kept.
    Result post(const QUrl& url, const QByteArray& form, qint64 maxBytes);
    // The length of a resource: HTTP HEAD, FTP SIZE.
    Result head(const QUrl& url);
    // A resource into memory.
    Result get(const QUrl& url, qint64 maxBytes);
    // A resource into a file, created or replaced; the file is removed when the transfer fails.
    Result download(const QUrl& url, const QString& file);

    struct Sink;  // where a transfer's bytes go (curl's callbacks see it)

private:
    enum class Method { Post, Head, Get };
    Result perform(const QUrl& url, Method method, const QByteArray& form);

    ClientOptions m_options;
    CURL* m_curl = nullptr;
    Sink* m_sink = nullptr;
};

}  // namespace kt::net
