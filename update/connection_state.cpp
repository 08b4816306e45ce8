#include "update/connection_state.h"

#include <QFile>
#include <QList>

namespace kt {

namespace {

// Route flags, as linux/route.h and linux/ipv6_route.h number them.
constexpr uint kRouteUp = 0x0001;
constexpr uint kRouteReject = 0x0200;

bool isZero(const QByteArray& hex, qsizetype digits)
{
    return hex.size() == digits && hex.count('0') == digits;
}

bool usable(const QByteArray& flagsHex, const QByteArray& device)
{
    bool ok = false;
    const uint flags = flagsHex.toUInt(&ok, 16);
    return ok && (flags & kRouteUp) && !(flags & kRouteReject) && !device.isEmpty() && device != "lo" &&
           device != "*";
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, one route a line
// after a line of titles; addresses in hexadecimal.
bool ipv4DefaultRoute(const QByteArray& table)
{
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && isZero(fields[1], 8) && isZero(fields[7], 8) && usable(fields[3], fields[0]))
            return true;
    }
    return false;
}

// Destination, its prefix length, source, its prefix length, next hop, metric, reference count,
// use, flags, interface; no line of titles.
bool ipv6DefaultRoute(const QByteArray& table)
{
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 10 && isZero(fields[0], 32) && isZero(fields[1], 2) && usable(fields[8], fields[9]))
            return true;
    }
    return false;
}

std::optional<QByteArray> readTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();  // read to the end: /proc gives no size beforehand
}

}  // namespace

bool defaultRouteListed(const std::optional<QByteArray>& ipv4Routes, const std::optional<QByteArray>& ipv6Routes)
{
    if (!ipv4Routes && !ipv6Routes)
        return true;
    return (ipv4Routes && ipv4DefaultRoute(*ipv4Routes)) || (ipv6Routes && ipv6DefaultRoute(*ipv6Routes));
}

bool internetConnectionAvailable()
{
    return defaultRouteListed(readTable(QStringLiteral("/proc/net/route")),
                              readTable(QStringLiteral("/proc/net/ipv6_route")));
}

}  // namespace kt
