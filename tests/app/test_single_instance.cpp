// One running instance per data folder: a later start asks the first to come forward and ends.

#include "app/single_instance.h"
#include "tests/app/program_run.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace kt;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void laterClaimWakesTheFirst()
    {
        QTemporaryDir dir;
        QWidget window;
        SingleInstance first(dir.path());
        QVERIFY(first.claim());
        first.setWindow(&window);
        QSignalSpy woken(&first, &SingleInstance::activationRequested);

        SingleInstance second(dir.path());
        QVERIFY(!second.claim());
        QVERIFY(woken.wait(3000));
        QVERIFY(window.isVisible());

        QTemporaryDir other;  // another data folder runs on its own
        SingleInstance elsewhere(other.path());
        QVERIFY(elsewhere.claim());
        QVERIFY(SingleInstance::serverName(other.path()) != SingleInstance::serverName(dir.path()));
    }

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
        test::ProgramRun first;
        first.start();
        QVERIFY(first.waitUntilReady());

        QProcess second;
        second.setProcessEnvironment(first.process.processEnvironment());
        second.start(KILOTRAK_BINARY, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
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
