// One running instance per data folder: a later start asks the first to come forward and ends.

#include "app/single_instance.h"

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
        QTemporaryDir dir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        const QString dataFolder = dir.filePath("data/Kilotrak");

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(KILOTRAK_BINARY, {});
        QVERIFY(first.waitForStarted(5000));
        // Ready once it listens (the database is created before the window shows).
        const auto listening = [&] {
            QLocalSocket probe;
            probe.connectToServer(SingleInstance::serverName(dataFolder));
            return probe.waitForConnected(200);
        };
        QTRY_VERIFY_WITH_TIMEOUT(listening(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dataFolder + "/Kilotrak.fdb"), 30000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(KILOTRAK_BINARY, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTest::qWait(200);
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        if (!first.waitForFinished(5000)) {
            first.kill();
            first.waitForFinished(2000);
        }
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
