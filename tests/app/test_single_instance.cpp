// One running instance per data folder: a later start asks the first to come forward and ends.

#include "app/single_instance.h"
#include "tests/app/program_run.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kt;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void laterClaimWakesTheFirst()
    {
        QTemporaryDir dir;
        QWidget window;
        // The first instance for a folder wins the claim. setWindow gives it the window to show
        // when a later start asks.
        SingleInstance first(dir.path());
        QVERIFY(first.claim());
        first.setWindow(&window);
        QSignalSpy woken(&first, &SingleInstance::activationRequested);

        SingleInstance second(dir.path());
        // The refused claim also sends the request that makes the first instance emit
        // activationRequested and show its window.
        QVERIFY(!second.claim());
        QVERIFY(woken.wait(3000));
        QVERIFY(window.isVisible());

        QTemporaryDir other;  // another data folder runs on its own
        SingleInstance elsewhere(other.path());
        QVERIFY(elsewhere.claim());
        // The server name depends on the data folder, so the two folders here get different names.
        QVERIFY(SingleInstance::serverName(other.path()) != SingleInstance::serverName(dir.path()));
    }

    void socketFolder_data()
    {
        QTest::addColumn<QString>("runtime");  // $XDG_RUNTIME_DIR, relative to a folder of the test
        QTest::addColumn<bool>("used");
        QTest::newRow("the user's runtime folder") << "run" << true;
        // A null string marks the unset case, which the test tells apart from a folder name.
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("naming no folder") << "missing" << false;
    }

    void socketFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, used);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("run");
        // The variable is saved before the change and written back right after socketPath, so
        // later tests see the original value.
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(runtime)));
        const QString path = SingleInstance::socketPath(dir.path());
        qputenv("XDG_RUNTIME_DIR", saved);
        // Without a usable runtime folder the socket goes in the system temp folder. Either way
        // its file name is the server name.
        const QString expected = used ? dir.filePath(runtime) : QDir::tempPath();
        QCOMPARE(path, expected + "/" + SingleInstance::serverName(dir.path()));
    }

    void socketLeftByACrashedRunIsReplaced()
    {
        QTemporaryDir dir;
        const QString path = SingleInstance::socketPath(dir.path());
        {
            // Bound and never closed the proper way: the file stays, nobody listens.
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        }
        // windowAnswers tries to connect. With no listener on the stale file, it returns false.
        QVERIFY(!SingleInstance::windowAnswers(dir.path()));
        {
            SingleInstance first(dir.path());
            // The claim succeeds despite the stale file, so it must have replaced it with a live
            // socket.
            QVERIFY(first.claim());
            QSignalSpy woken(&first, &SingleInstance::activationRequested);
            QVERIFY(SingleInstance::windowAnswers(dir.path()));
            QTest::qWait(100);
            QVERIFY(woken.isEmpty());  // answering is not a request to come forward
            {
                SingleInstance second(dir.path());
                QVERIFY(!second.claim());
                // windowReached reports that the refused instance got its request through to the
                // first.
                QVERIFY(second.windowReached());
                QVERIFY(woken.wait(3000));
            }
            QVERIFY(SingleInstance::windowAnswers(dir.path()));  // the refused start left it alone
        }
        // Ending the instance removes its socket file.
        QVERIFY(!QFileInfo::exists(path));
    }

    // Destroying the instance releases the claim, so the same folder can be claimed again in the
    // same process.
    void lockIsFreedWithTheInstance()
    {
        QTemporaryDir dir;
        {
            SingleInstance first(dir.path());
            QVERIFY(first.claim());
        }
        SingleInstance next(dir.path());
        QVERIFY(next.claim());
    }

    void secondProgramExitsWhileTheFirstRuns()
    {
        // ProgramRun starts the real binary in a prepared environment. The second process copies
        // that environment, so both use the same data folder and socket.
        test::ProgramRun first;
        first.start();
        QVERIFY(first.waitUntilReady());

        QProcess second;
        second.setProcessEnvironment(first.process.processEnvironment());
        second.start(KILOTRAK_BINARY, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        // A refused start ends normally, with exit code 0.
        QCOMPARE(second.exitCode(), 0);
        // The short wait gives the first program time to handle the request before its state is
        // checked.
        QTest::qWait(200);
        QCOMPARE(first.process.state(), QProcess::Running);

        first.process.terminate();
        QVERIFY(first.process.waitForFinished(5000));
        QCOMPARE(first.process.exitCode(), 0);
        // The socket and the lock go with the program; the system-wide settings it keeps
        // went to the folder it was given, not to the machine's.
        QVERIFY(!QFileInfo::exists(first.socketPath()));
        QVERIFY(!QFileInfo::exists(first.lockFile()));
        QCOMPARE(QDir(first.path("t")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(QFileInfo::exists(first.path("system/Kilotrak/Kilotrak.conf")));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
