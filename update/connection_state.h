#pragma once
// Whether the computer is connected to the internet, as far as the system can tell.

#include <QByteArray>

#include <optional>

namespace kt {

// True when the kernel's routing tables (/proc/net/route, /proc/net/ipv6_route) hold a
// default route, the way out of the local networks, through a network interface; false when
// they hold none. True when it cannot tell: neither table could be read.
bool internetConnectionAvailable();

// The same over the tables' texts, std::nullopt for one that could not be read. A default
// route counts when it is up, not a rejecting one (unreachable, prohibit) and not on the
// loopback interface, where IPv6 keeps one of those; lines that do not parse are skipped.
bool defaultRouteListed(const std::optional<QByteArray>& ipv4Routes, const std::optional<QByteArray>& ipv6Routes);

}  // namespace kt
