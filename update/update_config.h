#pragma once
// What the online update needs from the settings, and the addresses it talks to.

#include "core/settings.h"
#include "platform/net/net_client.h"

#include <QString>
#include <QUrl>

namespace kt {

struct UpdateConfig {
    QString installedVersion;  // version "." release, as the check sends it
    QString webServer;         // the settings' texts, empty when none is configured
    QString ftpServer;
    QString caFile;
    UpdateProtocol protocol = UpdateProtocol::Http;
    net::Proxy proxy;
    QString databaseFolder;    // where the package is saved and unpacked
    QString programFolder;     // a package left there by an earlier run is removed
};

UpdateConfig updateConfig(const AppSettings& settings);

// The proxy of the settings: none when the address is "None" or empty; port 80 when the port
// is "None" or not a port number; "None" user and password mean none.
net::Proxy proxyFromSettings(const QString& url, const QString& port, const QString& login,
                             const QString& password);

// The web server's address: the text as it stands when it names a scheme, https:// before it
// otherwise; an invalid address when the text is empty.
QUrl webServerUrl(const QString& setting);
QUrl versionCheckUrl(const QString& webServer);
QUrl packageUrl(const QString& webServer);
// The package's SHA-256 on the web server, always over https: a server named with http://
// is asked on the same host at the https port.
QUrl checksumUrl(const QString& webServer);
// The package on the FTP server: ftp://host[:port]/vostrane/kilotrak8_new.zip.
QUrl ftpPackageUrl(const QString& ftpServer);

inline const QString kPackageName = QStringLiteral("kilotrak8_new.zip");
// The updater the package carries.
inline const QString kUpdaterName = QStringLiteral("update");

// The client every update request uses: verified HTTPS, the proxy, the browser-like
// identity of the check, anonymous active-mode FTP.
net::ClientOptions clientOptions(const UpdateConfig& config, const std::atomic_bool* cancel);

}  // namespace kt
