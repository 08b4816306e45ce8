// A logout, `kill` or Ctrl+C ends the running program cleanly: quickly, with its lock and
// socket gone and its logbook intact, even with a dialog open.

#include "tests/app/program_run.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <csignal>

using namespace kt;

class TestTermination : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signalEndsTheProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("atStartMessage");  // the settings cannot be saved: a message opens first
        QTest::newRow("SIGTERM") << int(SIGTERM) << 0 << false;
        QTest::newRow("SIGHUP (logout)") << int(SIGHUP) << 0 << false;
        QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT) << 130 << false;
        QTest::newRow("SIGTERM at the start-up message") << int(SIGTERM) << 0 << true;
    }

    void signalEndsTheProgram()
    {
        QFETCH(int, signal);
        QFETCH(int, exitCode);
        QFETCH(bool, atStartMessage);
        test::ProgramRun run;
        // Without driver values to keep, the program has nothing to write to the system's
        // settings folder: it must stay empty.
        run.presetSetting("Options/Office2007", "No");
        if (atStartMessage) {
            QFile::remove(run.path("config/Kilotrak/Kilotrak.conf"));
            QVERIFY(QDir().mkpath(run.path("config/Kilotrak/Kilotrak.conf")));
        }
        run.start();
        QVERIFY(run.waitUntilReady(!atStartMessage));
        QVERIFY(QFileInfo::exists(run.lockFile()));
        // A new logbook has no vehicle: the first-vehicle dialog is open by now (or the
        // message about the settings, before the logbook opens).
        QTest::qWait(1500);
        QCOMPARE(run.process.state(), QProcess::Running);

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(::kill(pid_t(run.process.processId()), signal), 0);
        QVERIFY2(run.process.waitForFinished(2000), "still running two seconds after the signal");
        QVERIFY(clock.elapsed() <= 2000);
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), exitCode);

        QVERIFY(!QFileInfo::exists(run.lockFile()));
        QVERIFY(!QFileInfo::exists(run.socketPath()));
        QCOMPARE(QDir(run.path("t")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        if (!atStartMessage) {  // (with no settings to read, the driver values take their default)
            QCOMPARE(QDir(run.path("system")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
        }
        if (atStartMessage) {
            QVERIFY(!QFileInfo::exists(run.databaseFile()));  // start-up stopped there
            return;
        }
        // What was posted (the default categories, at the first start) is in the file, and
        // another program opens it at once.
        const QString out = test::runIsql(run.databaseFile(), "SELECT 'n=' || COUNT(*) FROM DEPENSES;\n");
        QVERIFY2(out.contains("n=16"), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TestTermination)
#include "test_termination.moc"
