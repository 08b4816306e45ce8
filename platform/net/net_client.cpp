/*
 * An HTTP(S) and FTP client over libcurl, which is loaded and initialised the first time a client
 * is built. Each Client owns one easy handle and one Sink, reused for every request. get, post,
 * head and download reset the Sink and point it at a byte array or a file. perform then configures
 * the handle from the options and runs the transfer, with onData and onProgress writing into the
 * Sink, and maps curl codes and HTTP statuses to a Failure. Because the Sink and handle are
 * shared, requests on one Client must not overlap.
 */
#include "platform/net/net_client.h"

#include "platform/system/on_demand_library.h"

#include <QFile>

#include <curl/curl.h>

namespace kt::net {

namespace {

// libcurl, opened and initialised with the first client: a start of the program that never
// goes on line does not load it.
struct Curl {
    // Each pointer is typed from the curl header, so calls through it are checked as if libcurl
    // were linked directly.
    decltype(::curl_global_init)* globalInit = nullptr;
    decltype(::curl_easy_init)* easyInit = nullptr;
    decltype(::curl_easy_cleanup)* easyCleanup = nullptr;
    decltype(::curl_easy_reset)* easyReset = nullptr;
    decltype(::curl_easy_setopt)* setopt = nullptr;
    decltype(::curl_easy_perform)* perform = nullptr;
    decltype(::curl_easy_getinfo)* getinfo = nullptr;
    decltype(::curl_easy_strerror)* strerror = nullptr;
    decltype(::curl_slist_append)* slistAppend = nullptr;
    decltype(::curl_slist_free_all)* slistFreeAll = nullptr;
    // Set only when loading or initialisation failed, and reported by every later request.
    QString error;
};

const Curl& curl()
{
    // A function-local static is built once. Every later call, and every Client, sees the same
    // result, including a failure.
    static const Curl api = [] {
        Curl c;
        OnDemandLibrary library("libcurl.so.4");
        // The && chain stops at the first symbol that cannot be bound, so library.error()
        // describes that symbol.
        const bool bound = library.bind(c.globalInit, "curl_global_init") && library.bind(c.easyInit, "curl_easy_init")
                           && library.bind(c.easyCleanup, "curl_easy_cleanup")
                           && library.bind(c.easyReset, "curl_easy_reset") && library.bind(c.setopt, "curl_easy_setopt")
                           && library.bind(c.perform, "curl_easy_perform")
                           && library.bind(c.getinfo, "curl_easy_getinfo")
                           && library.bind(c.strerror, "curl_easy_strerror")
                           && library.bind(c.slistAppend, "curl_slist_append")
                           && library.bind(c.slistFreeAll, "curl_slist_free_all");
        if (!bound || c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            c.error = bound ? QStringLiteral("libcurl could not be initialised") : library.error();
            // A null easyInit marks libcurl as unusable. Clients then get no handle, and perform
            // reports error.
            c.easyInit = nullptr;
        }
        return c;
    }();
    return api;
}

// Every option string handed to curl is encoded as UTF-8.
QByteArray bytes(const QString& text) { return text.toUtf8(); }

bool isHttp(const QUrl& url)
{
    // The scheme is compared case-insensitively, and ftp does not count as HTTP.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

// Where the bytes of a transfer go, and why writing them stopped.
struct Client::Sink {
    // memory is set for get and post, file for download, and neither for head. received counts
    // only the bytes accepted.
    QByteArray* memory = nullptr;
    qint64 maxBytes = 0;
    QFile* file = nullptr;
    qint64 received = 0;
    bool tooLarge = false;
    bool fileFailed = false;
    const ClientOptions* options = nullptr;
    // -1 ensures the first progress call is always reported.
    qint64 lastReported = -1;
    qint64 lastTotal = -1;
};

namespace {

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Client::Sink*>(user);
    // Returning less than n makes curl stop with a write error, which failureOf reads through the
    // flags. For example, with 900 of 1000 bytes held, a 200-byte chunk gives 1100, so it is
    // refused and the 900 bytes remain.
    const qint64 n = qint64(size * count);
    if (sink->memory) {
        if (sink->memory->size() + n > sink->maxBytes) {
            sink->tooLarge = true;
            return 0;
        }
        sink->memory->append(data, n);
    } else if (sink->file) {
        if (sink->file->write(data, n) != n) {
            sink->fileFailed = true;
            return 0;
        }
    }
    sink->received += n;
    return size_t(n);
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* sink = static_cast<Client::Sink*>(user);
    const ClientOptions& options = *sink->options;
    // The cancel flag is polled on every progress call. A nonzero return makes curl abort with
    // CURLE_ABORTED_BY_CALLBACK.
    if (options.cancel && options.cancel->load())
        return 1;
    // The callback fires repeatedly, so progress is passed on only when a count has changed.
    if (options.progress && (now != sink->lastReported || total != sink->lastTotal)) {
        sink->lastReported = now;
        sink->lastTotal = total;
        options.progress(qint64(now), qint64(total));
    }
    return 0;
}

Failure failureOf(CURLcode code, const Client::Sink& sink, bool httpsOnly)
{
    switch (code) {
    case CURLE_OK:
        return Failure::None;
    case CURLE_ABORTED_BY_CALLBACK:
        return Failure::Cancelled;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
        return Failure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        // A timeout, including the stall limit, counts as Partial once any bytes were accepted,
        // and as Connect before that.
        return sink.received > 0 ? Failure::Partial : Failure::Connect;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return Failure::Certificate;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // With httpsOnly, curl accepts only https, so a refused scheme is reported as Insecure.
        return httpsOnly ? Failure::Insecure : Failure::Other;
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
        return Failure::Login;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return Failure::NotFound;
    case CURLE_PARTIAL_FILE:
        return Failure::Partial;
    case CURLE_WRITE_ERROR:
        // A write error is caused by onData returning short, and the flags say why.
        return sink.tooLarge ? Failure::TooLarge : sink.fileFailed ? Failure::File : Failure::Other;
    default:
        return Failure::Other;
    }
}

}  // namespace

Client::Client(ClientOptions options) : m_options(std::move(options)), m_sink(new Sink)
{
    // With libcurl unavailable, the handle stays null, and perform fails each request without
    // touching curl.
    m_curl = curl().easyInit ? curl().easyInit() : nullptr;
}

Client::~Client()
{
    if (m_curl)
        curl().easyCleanup(m_curl);
    delete m_sink;
}

Result Client::post(const QUrl& url, const QByteArray& form, qint64 maxBytes)
{
    QByteArray body;
    *m_sink = Sink{};
    // body lives only for this call. perform clears the Sink's pointer before returning, so no
    // pointer to it remains.
    m_sink->memory = &body;
    m_sink->maxBytes = maxBytes;
    Result result = perform(url, Method::Post, form);
    // The body is returned even on failure, so a refused or cut transfer keeps the bytes it got.
    result.body = body;
    return result;
}

Result Client::head(const QUrl& url)
{
    *m_sink = Sink{};
    // With neither memory nor a file set, onData accepts and discards any bytes.
    return perform(url, Method::Head, {});
}

Result Client::get(const QUrl& url, qint64 maxBytes)
{
    QByteArray body;
    *m_sink = Sink{};
    m_sink->memory = &body;
    m_sink->maxBytes = maxBytes;
    Result result = perform(url, Method::Get, {});
    result.body = body;
    return result;
}

Result Client::download(const QUrl& url, const QString& file)
{
    QFile out(file);
    Result result;
    // Truncate so that a shorter download does not leave old bytes behind.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.failure = Failure::File;
        result.detail = out.errorString();
        return result;
    }
    *m_sink = Sink{};
    m_sink->file = &out;
    result = perform(url, Method::Get, {});
    // The flush is checked only for a successful transfer, so buffered write errors still turn it
    // into a File failure.
    if (result.ok() && !out.flush()) {
        result.failure = Failure::File;
        result.detail = out.errorString();
    }
    out.close();
    // A failed or cancelled download removes the file instead of leaving a partial one.
    if (!result.ok())
        out.remove();
    return result;
}

Result Client::perform(const QUrl& url, Method method, const QByteArray& form)
{
    Result result;
    if (!m_curl) {
        result.failure = Failure::Other;
        result.detail = curl().error;
        return result;
    }
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // The scheme is refused before any network access, in addition to the protocol limits set
    // below.
    if (m_options.httpsOnly && !https) {
        result.failure = Failure::Insecure;
        return result;
    }
    CURL* c = m_curl;
    const Curl& api = curl();
    // onProgress reads the cancel flag and the progress callback through this pointer.
    m_sink->options = &m_options;
    // The buffer is on the stack, so it is detached from the handle again before this function
    // returns.
    char error[CURL_ERROR_SIZE] = {};

    // Options are set again for every request: the handle keeps the connection and cookies.
    api.easyReset(c);
    // With this option, libcurl installs no signal handlers and uses no alarm signal for timeouts.
    api.setopt(c, CURLOPT_NOSIGNAL, 1L);
    api.setopt(c, CURLOPT_ERRORBUFFER, error);
    api.setopt(c, CURLOPT_URL, url.toEncoded().constData());
    // FTP is allowed only without httpsOnly, and redirects (below) may never lead to FTP.
    api.setopt(c, CURLOPT_PROTOCOLS_STR, m_options.httpsOnly ? "https" : "http,https,ftp");
    api.setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    api.setopt(c, CURLOPT_MAXREDIRS, 10L);
    api.setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, m_options.httpsOnly ? "https" : "http,https");
    // An empty file name turns the cookie engine on without reading any file, so cookies persist
    // on the handle between requests.
    api.setopt(c, CURLOPT_COOKIEFILE, "");
    api.setopt(c, CURLOPT_CONNECTTIMEOUT, m_options.connectTimeoutSeconds);
    // A transfer that stays below 1 byte per second for stallSeconds is aborted as a timeout.
    api.setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api.setopt(c, CURLOPT_LOW_SPEED_TIME, m_options.stallSeconds);
    api.setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    api.setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = QFile::encodeName(m_options.caFile);
    // When no file is given, libcurl's default certificate store is used.
    if (!caFile.isEmpty())
        api.setopt(c, CURLOPT_CAINFO, caFile.constData());

    const QByteArray proxyHost = bytes(m_options.proxy.host);
    const QByteArray proxyUser = bytes(m_options.proxy.user);
    const QByteArray proxyPassword = bytes(m_options.proxy.password);
    api.setopt(c, CURLOPT_PROXY, proxyHost.constData());  // "" turns every proxy off
    if (!proxyHost.isEmpty()) {
        api.setopt(c, CURLOPT_NOPROXY, "");  // the configured proxy for every host, whatever the environment says
        api.setopt(c, CURLOPT_PROXYPORT, long(m_options.proxy.port));
        // curl asks the proxy which scheme it wants (Basic, Digest, NTLM) and answers in it.
        api.setopt(c, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
        if (!proxyUser.isEmpty())
            api.setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        if (!proxyPassword.isEmpty())
            api.setopt(c, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
    }

    const QByteArray agent = bytes(m_options.userAgent);
    if (!agent.isEmpty())
        api.setopt(c, CURLOPT_USERAGENT, agent.constData());
    // The header list is freed right after the transfer.
    curl_slist* headers = nullptr;
    if (isHttp(url)) {
        if (!m_options.accept.isEmpty())
            headers = api.slistAppend(headers, ("Accept: " + bytes(m_options.accept)).constData());
        headers = api.slistAppend(headers, "Connection: keep-alive");
        api.setopt(c, CURLOPT_HTTPHEADER, headers);
    }

    const QByteArray ftpUser = bytes(m_options.ftpUser);
    const QByteArray ftpPassword = bytes(m_options.ftpPassword);
    if (url.scheme().compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0) {
        if (!ftpUser.isEmpty()) {
            api.setopt(c, CURLOPT_USERNAME, ftpUser.constData());
            api.setopt(c, CURLOPT_PASSWORD, ftpPassword.constData());
        }
        // "-" makes curl use the local address of the control connection for the data connection.
        if (m_options.ftpActive)
            api.setopt(c, CURLOPT_FTPPORT, "-");  // the address of the control connection
        api.setopt(c, CURLOPT_TRANSFERTEXT, 0L);   // image type: byte for byte
    }

    switch (method) {
    case Method::Post:
        api.setopt(c, CURLOPT_POST, 1L);
        // The size is set before COPYPOSTFIELDS so that the copy takes exactly form.size() bytes,
        // including any zero bytes.
        api.setopt(c, CURLOPT_POSTFIELDSIZE, long(form.size()));
        api.setopt(c, CURLOPT_COPYPOSTFIELDS, form.constData());
        break;
    case Method::Head:
        api.setopt(c, CURLOPT_NOBODY, 1L);
        break;
    case Method::Get:
        // Set explicitly because a reset handle may otherwise reuse a previous method.
        api.setopt(c, CURLOPT_HTTPGET, 1L);
        break;
    }
    api.setopt(c, CURLOPT_WRITEFUNCTION, onData);
    api.setopt(c, CURLOPT_WRITEDATA, m_sink);
    // The progress callback runs only when this option is 0.
    api.setopt(c, CURLOPT_NOPROGRESS, 0L);
    api.setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    api.setopt(c, CURLOPT_XFERINFODATA, m_sink);

    const CURLcode code = api.perform(c);
    api.slistFreeAll(headers);

    long status = 0;
    api.getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    // length stays -1 when the server gave no size.
    api.getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    char* effective = nullptr;
    api.getinfo(c, CURLINFO_EFFECTIVE_URL, &effective);
    // Detaches the stack buffer so the handle keeps no pointer to it.
    api.setopt(c, CURLOPT_ERRORBUFFER, nullptr);

    result.status = int(status);
    result.length = qint64(length);
    result.received = m_sink->received;
    result.effectiveUrl = effective ? QUrl::fromEncoded(effective) : url;
    result.failure = failureOf(code, *m_sink, m_options.httpsOnly);
    // Cancellation takes precedence over whatever code the transfer ended with.
    if (m_options.cancel && m_options.cancel->load())
        result.failure = Failure::Cancelled;
    // HTTP statuses are checked only when curl itself succeeded. 407 means the proxy wants
    // credentials, and 0 means no status line was received.
    if (result.ok() && isHttp(result.effectiveUrl)) {
        if (status == 407)
            result.failure = Failure::Login;
        else if (status == 404)
            result.failure = Failure::NotFound;
        else if (status >= 400 || status == 0)
            result.failure = Failure::Status;
    }
    // curl's own message is preferred, with the generic text for the code as a fallback. The
    // detail is cleared on success.
    result.detail = error[0] ? QString::fromUtf8(error) : QString::fromUtf8(api.strerror(code));
    if (result.ok())
        result.detail.clear();
    // The Sink no longer points at the local body or file once this request is over.
    m_sink->memory = nullptr;
    m_sink->file = nullptr;
    return result;
}

}  // namespace kt::net
