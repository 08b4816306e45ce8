/*
 * Posts the installed version as a form through the shared client options and reads the answer as
 * the latest version.
 */
#include "update/version_check.h"

#include "update/update_config.h"

#include <QUrlQuery>

namespace kt {

namespace {

// Caps the answer read from the server at 64 KiB.
constexpr qint64 kMaxAnswer = 64 * 1024;

}  // namespace

VersionAnswer readVersionAnswer(const QString& installed, const QByteArray& body)
{
    VersionAnswer answer;
    const QString text = QString::fromUtf8(body).trimmed();
    answer.empty = text.isEmpty();
    // With no dot, empty answers included, latest falls back to the installed version, so offered
    // stays false.
    if (!text.contains(QLatin1Char('.'))) {
        answer.failed = true;
        answer.latest = installed;
        return answer;
    }
    answer.latest = text;
    // Text comparison: "8.10" against installed "8.9" is offered, and so would be any older
    // version.
    answer.offered = text != installed;
    return answer;
}

QByteArray versionCheckForm(const QString& installed)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("version"), installed);
    // FullyEncoded percent-encodes the version so the body is valid form data.
    return form.toString(QUrl::FullyEncoded).toUtf8();
}

VersionCheck postVersionCheck(const UpdateConfig& config, const std::atomic_bool& cancel)
{
    net::Client client(clientOptions(config, &cancel));
    const net::Result result =
        client.post(versionCheckUrl(config.webServer), versionCheckForm(config.installedVersion), kMaxAnswer);
    return {result.failure, result.body};
}

}  // namespace kt
