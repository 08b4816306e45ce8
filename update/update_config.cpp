/*
 * Turns the application settings into the update's configuration and builds every address the
 * update uses. A web server given without a scheme is taken as https, and an FTP server as ftp.
 * Each path is appended to the server's own path with query and fragment dropped, and the checksum
 * address is forced to HTTPS. clientOptions gives each network client the same proxy, certificate
 * file, headers, FTP login and cancel flag.
 */
#include "update/update_config.h"

namespace kt {

namespace {

// An unset proxy setting holds the word None; setOrEmpty turns it into an empty string.
const QString kNone = QStringLiteral("None");

QString setOrEmpty(const QString& value) { return value == kNone ? QString() : value; }

// The address with a path appended to whatever path it already has.
QUrl withPath(QUrl base, const QString& path)
{
    if (!base.isValid())
        return {};
    QString prefix = base.path();
    // Trailing slashes are chopped, so a base path "/base/" plus "/download/x" gives
    // "/base/download/x" with no double slash.
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    base.setPath(prefix + path);
    base.setQuery(QString());
    base.setFragment(QString());
    return base;
}

}  // namespace

UpdateConfig updateConfig(const AppSettings& s)
{
    UpdateConfig config;
    config.installedVersion = s.programVersion + QLatin1Char('.') + s.programRelease;
    config.webServer = s.updateServer;
    config.ftpServer = s.updateFtpServer;
    config.caFile = s.updateCaFile;
    config.protocol = s.protocol;
    config.proxy = proxyFromSettings(s.proxyUrl, s.proxyPort, s.proxyLogin, s.proxyPassword);
    config.databaseFolder = s.databaseFolder;
    config.programFolder = s.programFolder;
    return config;
}

net::Proxy proxyFromSettings(const QString& url, const QString& port, const QString& login,
                             const QString& password)
{
    net::Proxy proxy;
    proxy.host = setOrEmpty(url).trimmed();
    // No host means no proxy: port and login stay unset.
    if (proxy.host.isEmpty())
        return proxy;
    bool ok = false;
    const int number = setOrEmpty(port).trimmed().toInt(&ok);
    // A port that is missing, not a number or outside 1..65535 falls back to 80, e.g. "8080" stays
    // while "0" or "x" gives 80.
    proxy.port = ok && number > 0 && number < 65536 ? number : 80;
    proxy.user = setOrEmpty(login);
    proxy.password = setOrEmpty(password);
    return proxy;
}

QUrl webServerUrl(const QString& setting)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return {};
    return QUrl(text.contains(QStringLiteral("://")) ? text : QStringLiteral("https://") + text);
}

QUrl versionCheckUrl(const QString& webServer)
{
    return withPath(webServerUrl(webServer), QStringLiteral("/clients/kilotrak8.php"));
}

QUrl packageUrl(const QString& webServer)
{
    return withPath(webServerUrl(webServer), QStringLiteral("/download/") + kPackageName);
}

QUrl checksumUrl(const QString& webServer)
{
    QUrl base = webServerUrl(webServer);
    if (!base.isValid())
        return {};
    if (base.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        base.setScheme(QStringLiteral("https"));
        // Resetting the port drops a custom HTTP port, so the HTTPS request goes to the scheme's
        // default port.
        base.setPort(-1);
    }
    return withPath(base, QStringLiteral("/download/") + kPackageName + QStringLiteral(".sha256"));
}

QUrl ftpPackageUrl(const QString& ftpServer)
{
    const QString text = ftpServer.trimmed();
    if (text.isEmpty())
        return {};
    QUrl base(text.contains(QStringLiteral("://")) ? text : QStringLiteral("ftp://") + text);
    return withPath(base, QStringLiteral("/vostrane/") + kPackageName);
}

net::ClientOptions clientOptions(const UpdateConfig& config, const std::atomic_bool* cancel)
{
    net::ClientOptions options;
    options.proxy = config.proxy;
    options.caFile = config.caFile;
    options.userAgent = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");
    options.accept = QStringLiteral("text/html, */*");
    // Every client uses FTP active mode and the anonymous login.
    options.ftpActive = true;
    options.ftpUser = QStringLiteral("anonymous");
    options.ftpPassword = QStringLiteral("anonymous");
    options.cancel = cancel;
    return options;
}

}  // namespace kt
