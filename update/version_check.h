#pragma once
// The version check: the installed version posted to the vendor's web server, and what its
// answer means.

#include "platform/net/net_client.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace kt {

struct UpdateConfig;

struct VersionAnswer {
    QString latest;        // the last field of the list line
    bool empty = false;    // nothing was answered
    bool failed = false;   // the answer holds no "." (empty included): the installed version is listed twice
    bool offered = false;  // a version that differs from the installed one, newer or older
};

// The whole answer is the version number, compared as text. Surrounding blanks and line
// ends are not part of it (a server script ends its output with a line break).
VersionAnswer readVersionAnswer(const QString& installed, const QByteArray& body);

// The form the check posts: version=<version.release>.
QByteArray versionCheckForm(const QString& installed);

struct VersionCheck {
    net::Failure failure = net::Failure::None;
    QByteArray answer;
};

// Posts the check to the web server of the settings (blocking; run it off the interface's thread).
VersionCheck postVersionCheck(const UpdateConfig& config, const std::atomic_bool& cancel);

}  // namespace kt
