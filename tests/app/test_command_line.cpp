// The command line itself: help and version in the settings' language, bad command lines
// refused before anything is touched, and the refusals that come before any work: no
// logbook, the logbook open in the window, in another program, or in another command.

#include "tests/app/command_run.h"
#include "tests/backup/backup_fixture.h"

#include <QLockFile>
#include <QTest>

using namespace kt;

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Help and version come out in the language preset in the settings. The version row expects
    // the word Kilotrak joined to KILOTRAK_VERSION at compile time.
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        QTest::newRow("help, English") << "English" << "--help" << "Usage: kilotrak [command] [options]";
        QTest::newRow("help, French") << "Francais" << "-h" << "Usage : kilotrak [commande] [options]";
        QTest::newRow("version") << "Francais" << "--version" << "Kilotrak " KILOTRAK_VERSION;
        // backup --help prints the usage instead of running the backup.
        QTest::newRow("help wins over a command") << "English" << "backup --help" << "Usage: kilotrak";
    }

    void helpAndVersion()
    {
        QFETCH(QString, language);
        QFETCH(QString, option);
        QFETCH(QString, expected);
        test::CommandRun run;
        run.presetSetting("Options/Language", language);
        const test::CommandOutcome outcome = run.run(option.split(' '));
        QCOMPARE(outcome.status, 0);
        QVERIFY2(outcome.out.startsWith(expected), qPrintable(outcome.out));
        QCOMPARE(outcome.errLines, QStringList());
        // Every help text must list the printouts.
        if (option.contains("help"))
            QVERIFY(outcome.out.contains("print fill-ups|maintenance|summary|alerts"));
        // Nothing of the logbook was touched: no folder, no database, no lock.
        QVERIFY(!QFileInfo::exists(run.dataFolder()));
    }

    // Each row is a command line that is refused while its arguments are read, with status 2 and
    // one error line.
    void badCommandLines_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown command") << "frobnicate" << "unknown command \"frobnicate\"";
        QTest::newRow("unknown option") << "backup --bogus" << "unknown option --bogus";
        // The value given with = still leaves no command before it.
        QTest::newRow("no command") << "--to=/tmp" << "no command given";
        QTest::newRow("missing value") << "backup --to" << "bad command line: Missing value after '--to'";
        QTest::newRow("both forms") << "backup --compress --no-compress" << "--compress and --no-compress exclude";
        QTest::newRow("auto with a folder") << "backup --auto --to x" << "--auto and --to exclude";
        QTest::newRow("option of another command") << "export x.xlsx --pdf y.pdf"
                                                   << "the option --pdf does not apply to \"export\"";
        QTest::newRow("export without file") << "export" << "\"export\" needs a file name";
        QTest::newRow("two files") << "import a.xlsx b.xlsx" << "unexpected argument \"b.xlsx\"";
        // print needs --pdf FILE, so fill-ups alone is not enough.
        QTest::newRow("print without pdf") << "print fill-ups" << "needs the file to write: --pdf FILE";
        QTest::newRow("unknown printout") << "print chart --pdf x.pdf" << "unknown printout \"chart\"";
        QTest::newRow("month of a list") << "print fill-ups --month 3 --pdf x.pdf"
                                         << "the option --month does not apply to \"print fill-ups\"";
        QTest::newRow("vehicle of the summary") << "print summary --vehicle Clio --pdf x.pdf"
                                                << "the option --vehicle does not apply to \"print summary\"";
        QTest::newRow("vehicle of the reminders") << "print alerts --vehicle Clio --pdf x.pdf"
                                                  << "the option --vehicle does not apply to \"print alerts\"";
        // A year must be given in full, so a two-digit one is refused. A month must lie from 1 to
        // 12.
        QTest::newRow("short year") << "print fill-ups --year 26 --pdf x.pdf" << "bad year \"26\"";
        QTest::newRow("month 13") << "print summary --month 13 --pdf x.pdf" << "bad month \"13\"";
    }

    void badCommandLines()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, reason);
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        const QString settingsFile = run.path("config/Kilotrak/Kilotrak.conf");
        // The settings file's bytes before the run, compared afterwards to show that nothing was
        // written.
        const QByteArray settings = test::contentOf(settingsFile);
        const test::CommandOutcome outcome = run.run(arguments.split(' '));
        // Status 2 marks a bad command line, apart from the 1 used for refusals after the command
        // was read.
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.errLines.size(), 1);
        QVERIFY2(outcome.errLines.first().startsWith("kilotrak: ") && outcome.errLines.first().contains(reason),
                 qPrintable(outcome.errLines.first()));
        QVERIFY(outcome.out.isEmpty());
        // Refused before anything was touched: no settings written, no data folder, no file.
        QCOMPARE(test::contentOf(settingsFile), settings);
        QVERIFY(!QFileInfo::exists(run.dataFolder()));
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
    }

    void reasonInFrench()
    {
        test::CommandRun run;
        run.presetSetting("Options/Language", "Francais");
        // A command named in French is still unknown, and the message follows the French setting.
        const test::CommandOutcome outcome = run.run({"sauvegarde"});
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.errLines, QStringList{QString::fromUtf8("kilotrak: commande inconnue « sauvegarde » "
                                                                 "(kilotrak --help donne la liste)")});
    }

    // No makeLogbook here: with no database the export is refused and none is created.
    void noLogbookIsRefusedAndNoneCreated()
    {
        test::CommandRun run;
        const test::CommandOutcome outcome = run.run({"export", "out.xlsx"});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines.size(), 1);
        QVERIFY2(outcome.errLines.first().contains("no logbook") && outcome.errLines.first().contains("start Kilotrak once"),
                 qPrintable(outcome.errLines.first()));
        QVERIFY(!QFileInfo::exists(run.databaseFile()));
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
    }

    void logbookOpenInTheWindow()
    {
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        // Starts the program itself; waitUntilReady waits until it listens and its database
        // exists.
        run.start();
        QVERIFY(run.waitUntilReady());
        const test::CommandOutcome outcome = run.run({"backup", "--to", "."});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines,
                 QStringList{"kilotrak: the logbook is open in Kilotrak: close Kilotrak, then run the command again"});
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
        QCOMPARE(run.process.state(), QProcess::Running);  // the window was not ended, nor replaced
        run.process.terminate();
        QVERIFY(run.process.waitForFinished(10000));
        // terminate lets the program end normally, with exit code 0.
        QCOMPARE(run.process.exitCode(), 0);
    }

    void logbookOpenInAnotherProgram()
    {
        // Another user's Kilotrak, or a database tool: no lock of ours, but the engine refuses.
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook();
        // The logbook is opened in this test process by TDataModule1, which holds no lock file of
        // the program, so only the database engine can refuse the command.
        TDataModule1 elsewhere(run.dataFolder());
        test::RecordingPrompts prompts;
        QVERIFY(elsewhere.openOrCreate(prompts, true));
        const test::CommandOutcome outcome = run.run({"export", "out.xlsx"});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines.size(), 1);
        QVERIFY2(outcome.errLines.first().contains("is already open in another program"),
                 qPrintable(outcome.errLines.first()));
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
    }

    void anotherCommandHoldsTheLogbook()
    {
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook();
        // Holding the lock file stands in for a running command. The lock stays held until held
        // goes out of scope at the end of the function.
        QLockFile held(run.lockFile());
        QVERIFY(held.tryLock(0));
        const test::CommandOutcome outcome = run.run({"export", "out.xlsx"});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines, QStringList{"kilotrak: another kilotrak command is working on this logbook: run "
                                               "this one again when it has finished"});
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
    }

    void windowWaitsForACommandToEnd()
    {
        // A start while a command holds the logbook waits for it, then opens as usual.
        test::CommandRun run;
        run.makeLogbook();
        // Kept in a unique_ptr so that reset can release the lock partway through the test.
        auto held = std::make_unique<QLockFile>(run.lockFile());
        QVERIFY(held->tryLock(0));
        run.start();
        QVERIFY(run.process.waitForStarted(5000));
        // After 1.5 s the program must still be running, waiting on the lock rather than ending.
        QTest::qWait(1500);
        QCOMPARE(run.process.state(), QProcess::Running);
        // Destroying the QLockFile unlocks it, which lets the waiting start go on.
        held.reset();
        QVERIFY(run.waitUntilReady());
        run.process.terminate();
        QVERIFY(run.process.waitForFinished(10000));
        QCOMPARE(run.process.exitCode(), 0);
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
