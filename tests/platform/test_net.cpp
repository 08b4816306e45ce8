// The network layer against real servers on 127.0.0.1: HTTPS trusted only through a known
// CA, a proxy that wants Basic credentials, FTP in active mode, transfers cut short or
// cancelled leaving no file behind.

#include "platform/net/net_client.h"
#include "tests/update/local_servers.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace kt;
using namespace kt::test;

namespace {

// Fills size bytes with a repeating pattern that depends only on the index, so two calls with the
// same size give equal data; each value lies in 0..250, e.g. i = 1 gives 7919 % 251 = 138.
QByteArray sample(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7919) % 251);
    return data;
}

}  // namespace

// The fixtures are built once for the whole class: m_dir holds the certificates, the served tree
// under m_root and the logs and downloads of each test.
class TestNet : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Certificates m_certs;
    QString m_root;  // what the web and FTP servers serve
    // The 200000-byte sample stored under two paths and compared byte for byte with what the HTTP
    // and FTP transfers bring back.
    QByteArray m_package;

private Q_SLOTS:
    // Qt runs this once before the first test, so every server started later serves the same
    // files.
    void initTestCase()
    {
        QVERIFY(m_certs.make(m_dir.path()));
        m_root = m_dir.filePath("root");
        m_package = sample(200000);
        putFile(m_root + "/download/kilotrak8_new.zip", m_package);
        putFile(m_root + "/vostrane/kilotrak8_new.zip", m_package);
        // A four-byte body the tests later expect back from the update script's address.
        putFile(m_root + "/answer", "8.15");
    }

    // rogue switches the server to the rogue certificate and key, withCa hands the client the CA
    // file; only the CA-signed certificate with that CA given succeeds, and the system store alone
    // must fail.
    void httpsTrustsOnlyItsCa_data()
    {
        QTest::addColumn<bool>("rogue");
        QTest::addColumn<bool>("withCa");
        QTest::addColumn<int>("failure");
        QTest::newRow("signed by the CA handed over") << false << true << int(net::Failure::None);
        QTest::newRow("self-signed certificate") << true << true << int(net::Failure::Certificate);
        QTest::newRow("system store only") << false << false << int(net::Failure::Certificate);
    }
    void httpsTrustsOnlyItsCa()
    {
        QFETCH(bool, rogue);
        QFETCH(bool, withCa);
        LocalServer server;
        QVERIFY(server.start("update_server.py",
                             {"--root", m_root, "--tls", rogue ? m_certs.rogueCert : m_certs.cert,
                              rogue ? m_certs.rogueKey : m_certs.key},
                             m_dir.path()));
        net::ClientOptions options;
        if (withCa)
            options.caFile = m_certs.ca;
        net::Client client(options);
        const net::Result answer = client.post(QUrl(server.address("https") + "/clients/kilotrak8.php"), "version=1.0", 1024);
        // QTEST compares with the failure column of the current data row.
        QTEST(int(answer.failure), "failure");
        // On success the body must be the served answer; on any failure it must be empty.
        QCOMPARE(answer.body, answer.ok() ? QByteArray("8.15") : QByteArray());
    }

    // With httpsOnly, a plain http address is refused outright, and so is an https address whose
    // server redirects to a plain one.
    void httpsOnlyRefusesPlainAddressesAndRedirects()
    {
        LocalServer plain;
        QVERIFY(plain.start("update_server.py", {"--root", m_root}, m_dir.path()));
        LocalServer secure;
        QVERIFY(secure.start("update_server.py",
                             {"--root", m_root, "--tls", m_certs.cert, m_certs.key, "--redirect",
                              plain.address() + "/download/kilotrak8_new.zip"},
                             m_dir.path()));
        net::ClientOptions options;
        options.caFile = m_certs.ca;
        options.httpsOnly = true;
        net::Client client(options);
        QCOMPARE(client.get(QUrl(plain.address() + "/download/kilotrak8_new.zip"), 1 << 20).failure,
                 net::Failure::Insecure);
        QCOMPARE(client.get(QUrl(secure.address("https") + "/download/kilotrak8_new.zip"), 1 << 20).failure,
                 net::Failure::Insecure);

        // Without the restriction the redirect is followed, and the plain address is told.
        options.httpsOnly = false;
        // A new Client is built because the flag was changed in the options after the first one
        // was made.
        net::Client free(options);
        const net::Result got = free.get(QUrl(secure.address("https") + "/download/kilotrak8_new.zip"), 1 << 20);
        QVERIFY2(got.ok(), qPrintable(got.detail));
        // The http scheme of the effective address shows the redirect reached the plain server and
        // is reported.
        QCOMPARE(got.effectiveUrl.scheme(), QString("http"));
        QCOMPARE(got.body, m_package);
    }

    // The password contains a colon, the character that joins user and password in Basic
    // credentials, so the client must still send it so the proxy accepts it.
    void proxyGetsItsBasicCredentials()
    {
        LocalServer server;
        QVERIFY(server.start("update_server.py", {"--root", m_root}, m_dir.path()));
        const QString log = m_dir.filePath("proxy.log");
        QFile::remove(log);
        LocalServer proxy;
        QVERIFY(proxy.start("auth_proxy.py", {"--user", "kilo", "--password", "s3cr:et", "--log", log}, m_dir.path()));

        net::ClientOptions options;
        options.proxy = {"127.0.0.1", proxy.port(), "kilo", "s3cr:et"};
        net::Client client(options);
        const QUrl url(server.address() + "/clients/kilotrak8.php");
        const net::Result answer = client.post(url, "version=1.0", 1024);
        QVERIFY2(answer.ok(), qPrintable(answer.detail));
        QCOMPARE(answer.body, QByteArray("8.15"));
        // The proxy's log must record the forwarded POST with the full target address, proving the
        // request went through it.
        QVERIFY(QString::fromUtf8(contentOf(log)).contains("forwarded POST " + url.toString()));

        // Wrong credentials: refused, and the password shows nowhere in what comes back.
        options.proxy.password = "wrong-secret";
        net::Client refused(options);
        const net::Result denied = refused.post(url, "version=1.0", 1024);
        // Wrong proxy credentials give a Login failure rather than a generic one.
        QCOMPARE(denied.failure, net::Failure::Login);
        QVERIFY(!denied.detail.contains("wrong-secret"));
        QVERIFY(!denied.body.contains("wrong-secret"));
    }

    void ftpInActiveModeGivesSizeAndExactBytes()
    {
        LocalServer ftp;
        QVERIFY(ftp.start("ftp_server.py", {"--root", m_root}, m_dir.path()));
        net::ClientOptions options;
        options.ftpActive = true;
        options.ftpUser = options.ftpPassword = "anonymous";
        net::Client client(options);
        const QUrl url(ftp.address("ftp") + "/vostrane/kilotrak8_new.zip");
        // head must report the file's length without downloading it: here the 200000 bytes of the
        // package.
        const net::Result size = client.head(url);
        QVERIFY2(size.ok(), qPrintable(size.detail));
        QCOMPARE(size.length, qint64(m_package.size()));
        const QString target = m_dir.filePath("ftp.zip");
        const net::Result got = client.download(url, target);
        QVERIFY2(got.ok(), qPrintable(got.detail));
        QCOMPARE(contentOf(target), m_package);
        // A path the FTP server lacks gives NotFound.
        QCOMPARE(client.head(QUrl(ftp.address("ftp") + "/vostrane/missing.zip")).failure, net::Failure::NotFound);

        // The server offers no passive mode: a passive client gets nothing.
        options.ftpActive = false;
        net::Client passive(options);
        QVERIFY(!passive.download(url, m_dir.filePath("passive.zip")).ok());
        // The failed passive download must not leave even an empty file at the target.
        QVERIFY(!QFile::exists(m_dir.filePath("passive.zip")));
    }

    void shortTransferFailsAndLeavesNoFile()
    {
        LocalServer server;
        // The test expects the transfer to stop after 5000 bytes: the failure is Partial, received
        // reports 5000, and the target is deleted.
        QVERIFY(server.start("update_server.py", {"--root", m_root, "--short", "5000"}, m_dir.path()));
        net::Client client({});
        const QString target = m_dir.filePath("short.zip");
        const net::Result got = client.download(QUrl(server.address() + "/download/kilotrak8_new.zip"), target);
        QCOMPARE(got.failure, net::Failure::Partial);
        QCOMPARE(got.received, qint64(5000));
        QVERIFY(!QFile::exists(target));
    }

    void cancelStopsATransferAtOnce()
    {
        LocalServer server;
        QVERIFY(server.start("update_server.py", {"--root", m_root, "--slow"}, m_dir.path()));
        // Atomics because the flag and the announced total are shared between the test thread and
        // the worker that runs the download and its progress callback.
        std::atomic_bool cancel{false};
        std::atomic<qint64> seen{0};
        net::ClientOptions options;
        options.cancel = &cancel;
        // The total is taken only once some bytes have arrived, so seen turning positive means the
        // transfer is under way.
        options.progress = [&](qint64 received, qint64 total) {
            if (received > 0)
                seen = total;
        };
        net::Client client(options);
        const QString target = m_dir.filePath("cancelled.zip");
        net::Result got;
        // got is written by the worker and read only after join.
        std::thread worker([&] { got = client.download(QUrl(server.address() + "/download/kilotrak8_new.zip"), target); });
        // QTRY_VERIFY keeps the event loop turning until the first progress report.
        QTRY_VERIFY(seen.load() > 0);
        QCOMPARE(seen.load(), qint64(m_package.size()));  // the announced length reaches the callback
        QElapsedTimer timer;
        timer.start();
        cancel = true;
        worker.join();
        // Setting the flag must end the download within 1500 ms, and the result must be Cancelled
        // with no file left.
        QVERIFY(timer.elapsed() < 1500);
        QCOMPARE(got.failure, net::Failure::Cancelled);
        QVERIFY(!QFile::exists(target));
    }

    void unreachableServerIsAConnectFailure()
    {
        int port = 0;
        {
            // The server exits at the end of this block, so the port it held has nobody listening
            // when the client connects.
            LocalServer server;  // a port that was free a moment ago, closed now
            QVERIFY(server.start("update_server.py", {"--root", m_root}, m_dir.path()));
            port = server.port();
        }
        net::Client client({});
        // A refused connection must be reported as Connect, not as a timeout or another failure.
        QCOMPARE(client.head(QUrl(QString("http://127.0.0.1:%1/x").arg(port))).failure, net::Failure::Connect);
    }
};

QTEST_GUILESS_MAIN(TestNet)
#include "test_net.moc"
