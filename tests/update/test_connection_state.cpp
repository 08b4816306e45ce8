// Whether the computer is taken as connected, read from the kernel's routing tables: small
// copies of /proc/net/route and /proc/net/ipv6_route as Linux writes them.

#include "update/connection_state.h"

#include <QTest>

#include <optional>

using namespace kt;

using Table = std::optional<QByteArray>;
// Lets QTest columns and QFETCH carry the optional table: nullopt plays a file that cannot be
// read, an empty QByteArray a readable empty one.
Q_DECLARE_METATYPE(Table)

namespace {

// The heading line the kernel puts above the IPv4 rows, with its tabs and trailing blanks kept.
const QByteArray kIpv4Titles =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT          \n";

QByteArray ipv4(const QByteArray& routes) { return kIpv4Titles + routes; }

// The loopback's unreachable default route, which every IPv6 table holds.
const QByteArray kIpv6Loopback =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n"
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000004 00000000 80200001       lo\n";

}  // namespace

// Each row hands an IPv4 and an IPv6 table to defaultRouteListed and states the answer expected.
class TestConnectionState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultRoute_data()
    {
        QTest::addColumn<Table>("v4");
        QTest::addColumn<Table>("v6");
        QTest::addColumn<bool>("connected");

        // A route with a nonzero destination and mask, so no default; viaRouter has a zero
        // destination, a zero mask and a gateway.
        const QByteArray lan = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
        const QByteArray viaRouter = "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
        // An IPv6 route with a nonzero destination, so it adds no default.
        const QByteArray linkLocal =
            "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
            "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n";
        // A zero destination with a zero prefix on an interface other than lo.
        const QByteArray v6Default =
            "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
            "fe800000000000000000000000000001 00000400 00000002 00000000 00450003    wlan0\n";

        QTest::newRow("IPv4 default through a router") << Table(ipv4(lan + viaRouter)) << Table(kIpv6Loopback) << true;
        QTest::newRow("IPv4 default on a point-to-point link")
            << Table(ipv4("ppp0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n")) << Table() << true;
        QTest::newRow("only the local network") << Table(ipv4(lan)) << Table(kIpv6Loopback + linkLocal) << false;
        QTest::newRow("no route at all") << Table(ipv4({})) << Table(kIpv6Loopback) << false;
        // Readable but empty tables mean no route, unlike the "neither table readable" row, whose
        // answer is true.
        QTest::newRow("empty tables") << Table(QByteArray()) << Table(QByteArray()) << false;
        // The same as viaRouter except for the flags field, 0002 in place of 0003.
        QTest::newRow("IPv4 default that is not up")
            << Table(ipv4("eth0\t00000000\t010200C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n")) << Table() << false;
        // Interface "*" and flags 0201 mark this default as one that must not count.
        QTest::newRow("unreachable IPv4 default")
            << Table(ipv4("*\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n")) << Table() << false;
        QTest::newRow("IPv4 default on the loopback")
            << Table(ipv4("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n")) << Table() << false;
        QTest::newRow("zero destination with a mask is no default")
            << Table(ipv4("eth0\t00000000\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n")) << Table() << false;
        // The loopback's IPv6 default alone does not count, even when the IPv4 table cannot be
        // read.
        QTest::newRow("only the loopback's IPv6 default") << Table() << Table(kIpv6Loopback) << false;
        QTest::newRow("IPv6 default") << Table(ipv4(lan)) << Table(kIpv6Loopback + v6Default) << true;
        QTest::newRow("IPv6 default, IPv4 table unreadable") << Table() << Table(v6Default) << true;
        // Replaces the two characters after the 32-digit destination and its blank, the prefix
        // field, so "00" becomes "40": the destination stays zero but the route is no longer a
        // default.
        QTest::newRow("IPv6 zero destination with a prefix is no default")
            << Table() << Table(QByteArray(v6Default).replace(33, 2, "40")) << false;
        // When neither file can be read, nothing is known and the computer is taken as connected.
        QTest::newRow("neither table readable") << Table() << Table() << true;
        // Broken IPv4 lines (blanks for tabs, empty fields, flags "zz", a 7-digit destination, a
        // CR, control bytes) and broken IPv6 lines (too few fields, a 31-digit destination) must
        // all be skipped; only lan is well formed, so the answer is false.
        QTest::newRow("malformed lines are skipped")
            << Table(ipv4("eth0 00000000\n\t\t\n00000000\n" "eth0\t00000000\t010200C0\tzz\t0\t0\t0\t00000000\n"
                          "eth0\t0000000\t010200C0\t0003\t0\t0\t0\t00000000\n" + lan + "\r\n\x01garbage"))
            << Table(QByteArray("00000000000000000000000000000000 00 eth0\nnot a table\n"
                                "0000000000000000000000000000000 00 x 00 x 00000400 00000002 00000000 00000003 eth0\n"))
            << false;
        // One well-formed default among garbage is enough, and an IPv6 file of junk takes nothing
        // away from it.
        QTest::newRow("a good line among malformed ones")
            << Table(ipv4("garbage\n\n" + viaRouter + "garbage")) << Table(QByteArray("junk")) << true;
    }
    void defaultRoute()
    {
        QFETCH(Table, v4);
        QFETCH(Table, v6);
        QFETCH(bool, connected);
        QCOMPARE(defaultRouteListed(v4, v6), connected);
    }
};

QTEST_MAIN(TestConnectionState)
#include "test_connection_state.moc"
