// The local socket between two processes of one user: lines whole however the client cuts
// them, the socket file for its owner alone and gone with the server, a file left by a crash,
// paths too long for a socket, clients that never speak, no descriptor left open.

#include "platform/system/local_socket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace kt;

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).count()); }

// What a server killed with its socket bound leaves: a socket file nobody listens on.
bool leaveStaleSocket(const QString& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    qstrncpy(address.sun_path, encoded.constData(), sizeof address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

QList<QByteArray> received(const QSignalSpy& spy)
{
    QList<QByteArray> lines;
    for (const QList<QVariant>& arguments : spy)
        lines.append(arguments.at(0).toByteArray());
    return lines;
}

}  // namespace

class TestLocalSocket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesArriveWholeHoweverTheyAreCut_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("one write") << L{"raise\n"} << L{"raise"};
        QTest::newRow("cut in the word") << L{"ra", "ise\n"} << L{"raise"};
        QTest::newRow("break on its own") << L{"raise", "\n"} << L{"raise"};
        QTest::newRow("two lines, one cut") << L{"raise\nrai", "se\n"} << L{"raise", "raise"};
        QTest::newRow("empty lines") << L{"\n\nraise\n"} << L{"", "", "raise"};
        QTest::newRow("last line unbroken at close") << L{"raise"} << L{"raise"};
        QTest::newRow("connects and says nothing") << L{} << L{};
        QTest::newRow("a line too long drops the client")
            << L{QByteArray(LocalServer::kMaxLineLength + 1, 'x'), "\nraise\n"} << L{};
        QTest::newRow("a long line just fits")
            << L{QByteArray(LocalServer::kMaxLineLength, 'x'), "\n"} << L{QByteArray(LocalServer::kMaxLineLength, 'x')};
    }
    void linesArriveWholeHoweverTheyAreCut()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, lines);
        QTemporaryDir dir;
        LocalServer server;
        QVERIFY(server.listen(dir.filePath("s")));
        QSignalSpy spy(&server, &LocalServer::lineReceived);
        const int before = openDescriptors();

        LocalClient client;
        QVERIFY(client.connectTo(dir.filePath("s"), 2000));
        for (const QByteArray& piece : pieces) {
            client.write(piece, 2000);  // refused once the server dropped the client
            QTest::qWait(30);           // so that the server reads each piece on its own
        }
        client.close();
        // The server saw the client go and closed its end.
        QTRY_COMPARE(openDescriptors(), before);
        QCOMPARE(received(spy), lines);
    }

    void socketIsTheOwnersAndGoesWithTheServer()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s");
        const mode_t saved = ::umask(0);  // whatever the umask, no one else may connect
        LocalServer server;
        const bool listening = server.listen(path);
        ::umask(saved);
        QVERIFY(listening);
        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        QCOMPARE(info.st_mode & 0777, mode_t(0600));

        LocalClient client;
        QVERIFY(client.connectTo(path, 2000));
        QVERIFY(client.write("raise\n", 2000));
        server.close();
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!LocalClient().connectTo(path, 2000));
        // The server is gone: a write fails, and no SIGPIPE ends the writer.
        QTRY_VERIFY(!client.write("raise\n", 2000));
    }

    void closingLeavesAnotherServersSocket()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s");
        LocalServer old;
        QVERIFY(old.listen(path));
        // A newer server took the place (its owner decided the old one was gone).
        QVERIFY(LocalServer::removeSocketFile(path));
        LocalServer newer;
        QVERIFY(newer.listen(path));
        old.close();
        QVERIFY(LocalClient().connectTo(path, 2000));
    }

    void fileLeftByACrash()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s");
        QVERIFY(leaveStaleSocket(path));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!LocalClient().connectTo(path, 2000));
        QVERIFY(clock.elapsed() < 1000);  // refused at once, not waited on
        LocalServer server;
        QVERIFY(!server.listen(path));
        QVERIFY(QFileInfo::exists(path));  // listening alone never removes what is there

        QVERIFY(LocalServer::removeSocketFile(path));
        QVERIFY(server.listen(path));
        QVERIFY(LocalClient().connectTo(path, 2000));

        // Only sockets are removed.
        const QString plain = dir.filePath("plain");
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!LocalServer::removeSocketFile(plain));
        QVERIFY(QFileInfo::exists(plain));
        QVERIFY(!LocalServer().listen(plain));
        QVERIFY(!LocalServer::removeSocketFile(dir.filePath("none")));
    }

    void pathLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        const int room = int(sizeof(sockaddr_un::sun_path)) - 1;  // and its terminating zero
        QTest::newRow("as long as fits") << room << true;
        QTest::newRow("one byte more") << room + 1 << false;
        QTest::newRow("far too long") << room + 100 << false;
    }
    void pathLength()
    {
        QFETCH(int, length);
        QFETCH(bool, fits);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        QVERIFY(folder.size() < length - 1);
        const QString path = folder + QString(length - folder.size(), QLatin1Char('s'));
        QCOMPARE(QFile::encodeName(path).size(), length);
        const int before = openDescriptors();
        {
            LocalServer server;
            QCOMPARE(server.listen(path), fits);
            QCOMPARE(server.isListening(), fits);
            QCOMPARE(QFileInfo::exists(path), fits);
            QCOMPARE(LocalClient().connectTo(path, 2000), fits);
        }
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(openDescriptors(), before);
    }

    void clientsThatNeverSpeakDoNotShutOutTheNext()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s");
        LocalServer server;
        QVERIFY(server.listen(path));
        QSignalSpy spy(&server, &LocalServer::lineReceived);
        const int before = openDescriptors();

        constexpr int kQuiet = LocalServer::kMaxConnections + 4;
        std::vector<std::unique_ptr<LocalClient>> quiet;
        for (int i = 0; i < kQuiet; ++i) {
            quiet.push_back(std::make_unique<LocalClient>());
            QVERIFY(quiet.back()->connectTo(path, 2000));
            QTest::qWait(10);
        }
        // The server keeps so many of them open and no more.
        QTRY_COMPARE(openDescriptors(), before + kQuiet + LocalServer::kMaxConnections);

        LocalClient speaker;
        QVERIFY(speaker.connectTo(path, 2000));
        QVERIFY(speaker.write("raise\n", 2000));
        QVERIFY(spy.wait(2000));
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("raise"));

        quiet.clear();
        speaker.close();
        QTRY_COMPARE(openDescriptors(), before);
    }
};

QTEST_MAIN(TestLocalSocket)
#include "test_local_socket.moc"
