// kilotrak backup: the set of the backup window written into a folder and read back by the
// real tools, the automatic backup keeping its rotation, and the folder refusals.

#include "app/commands.h"
#include "tests/app/command_run.h"
#include "tests/backup/backup_fixture.h"

#include <QSettings>
#include <QTest>

using namespace kt;

namespace {

// Reads a key straight from the run's settings file, as the command left it when it ended.
QString setting(const test::CommandRun& run, const QString& key)
{
    return QSettings(run.path("config/Kilotrak/Kilotrak.conf"), QSettings::IniFormat).value(key).toString();
}

// The vehicles a backed-up database holds, as isql-fb reads them.
QString vehiclesOf(const QString& databaseFile) { return test::runIsql(databaseFile, "SELECT NOM FROM VEHICULES;\n"); }

}  // namespace

class TestCommandBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupSet_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<bool>("lastFolder");  // no --to: the folder of the last backup
        QTest::newRow("compressed, --to") << true << false;
        QTest::newRow("uncompressed, --to") << false << false;
        QTest::newRow("compressed, last folder") << true << true;
        QTest::newRow("uncompressed, last folder") << false << true;
    }

    // Each row backs up the seeded logbook once, reads the written set back with unzip, gbak and
    // isql, and checks which settings the command changed.
    void backupSet()
    {
        QFETCH(bool, compressed);
        QFETCH(bool, lastFolder);
        test::CommandRun run;
        run.makeLogbook();
        run.presetSetting("Options/Compress", compressed ? "No" : "Yes");  // the option given wins
        const QString folder = run.path("saves");
        QDir().mkpath(folder);
        // The option given is always the opposite of the preset, so the value recorded in sauve.id
        // shows which one was used: a compressed run writes Compress=Yes although the setting says
        // No.
        QStringList arguments{"backup", compressed ? "--compress" : "--no-compress"};
        // With lastFolder the command finds its folder in Software/Lastsavepath; otherwise --to
        // gives a path relative to the run's working folder.
        if (lastFolder)
            run.presetSetting("Software/Lastsavepath", folder);
        else
            arguments << "--to" << "../saves/";  // relative to the working folder

        // A set already there is replaced without a question.
        test::writeFile(folder + (compressed ? "/backup.zip" : "/sauve.id"), "old");
        // The backup must end with status 0 and print nothing on its error channel; on failure its
        // error lines become the message.
        const test::CommandOutcome outcome = run.run(arguments);
        QVERIFY2(outcome.status == 0, qPrintable(outcome.errLines.join('\n')));
        QCOMPARE(outcome.errLines, QStringList());

        if (compressed) {
            QCOMPARE(test::CommandRun::entries(folder), QStringList{"backup.zip"});
            const QString x = run.path("x");
            int code = -1;
            // The archive is unpacked into its own folder x, so the database inside is read
            // without touching the saves folder.
            test::runTool("unzip", {"-o", folder + "/backup.zip", "-d", x}, &code);
            QCOMPARE(code, 0);
            QVERIFY(vehiclesOf(x + "/Kilotrak.fdb").contains("Kangoo"));
            QVERIFY(test::configParserValues(x + "/sauve.id").contains("Options.Compress=Yes"));
        } else {
            QCOMPARE(test::CommandRun::entries(folder), QStringList({"Kilotrak.fdb", "sauve.id"}));
            int code = -1;
            const QString restored = run.path("restored.fdb");
            // gbak -c creates a new database from the backup file, so its success shows that
            // Kilotrak.fdb in the set is a backup gbak can restore.
            const QString out = test::runTool("gbak", {"-user", "KILOTRAK", "-password", "TQAVEMBOLIX", "-c",
                                                       folder + "/Kilotrak.fdb", restored},
                                              &code);
            QVERIFY2(code == 0, qPrintable(out));
            QVERIFY(vehiclesOf(restored).contains("Kangoo"));
            QVERIFY(test::configParserValues(folder + "/sauve.id").contains("Options.Compress=No"));
        }
        // As after the window's backup; the compression setting stays as it was.
        QCOMPARE(setting(run, "Software/Lastsavepath"), folder);
        // Lastsave only has to be set; its value is not compared.
        QVERIFY(!setting(run, "Software/Lastsave").isEmpty());
        QCOMPARE(setting(run, "Options/Compress"), compressed ? "No" : "Yes");
    }

    void interruptedBackupKeepsThePreviousSet_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("compressed") << true;
        QTest::newRow("uncompressed") << false;
    }

    // Runs the backup in this process through cli::runBackup, with a stop check that asks to stop
    // on its first call: ++asked makes it 1, which is above 0.
    void interruptedBackupKeepsThePreviousSet()
    {
        // SIGTERM, SIGINT or SIGHUP during the backup: the run stops at the next step.
        QFETCH(bool, compressed);
        test::TestContext t(test::ContextOptions{.english = true});
        test::seedLogbook(t);
        const QString folder = t.folder() + "/saves";
        QDir().mkpath(folder);
        // The previous set is written with known content, so any replacement or removal shows up
        // in the checks below.
        const QStringList previous = compressed ? QStringList{"backup.zip"} : QStringList{"Kilotrak.fdb", "sauve.id"};
        for (const QString& name : previous)
            test::writeFile(folder + "/" + name, "previous " + name.toUtf8());
        cli::CommandRequest request;
        request.command = cli::Command::Backup;
        request.folder = folder;
        request.compress = compressed;
        int asked = 0;
        // Status 1 means the backup ended without a new set; asked above 0 shows that the stop
        // check was consulted.
        QCOMPARE(cli::runBackup(request, *t.ctx, [&asked] { return ++asked > 0; }), 1);
        QVERIFY(asked > 0);
        QCOMPARE(test::CommandRun::entries(folder), previous);
        for (const QString& name : previous)
            QCOMPARE(test::contentOf(folder + "/" + name), "previous " + name.toUtf8());
        // The logbook stays open and in use.
        QCOMPARE(t.rows("SELECT COUNT(*) FROM VEHICULES").value(0).value(0), "2");
        // A stopped backup records no last folder in the store.
        QVERIFY(!t.store->contains("Software", "Lastsavepath"));
    }

    void folderRefusals_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("lastFolder");
        QTest::addColumn<QString>("reason");
        // In every column @ is replaced with the run's root folder. A preset of None gives the
        // no-folder refusal, and an empty lastFolder leaves the setting unset.
        QTest::newRow("no folder yet") << "backup" << "None" << "no backup folder: give one with --to DIR";
        // The relative folder is resolved against the working folder, as @/work/nowhere in the
        // expected message shows.
        QTest::newRow("missing folder") << "backup --to nowhere" << "" << "the folder @/work/nowhere does not exist";
        QTest::newRow("last folder gone") << "backup" << "@/gone" << "the folder @/gone does not exist";
        QTest::newRow("database folder") << "backup --to @/data/Kilotrak/" << ""
                                         << "The backup and the databases can not be located in the same directory";
    }

    void folderRefusals()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, lastFolder);
        QFETCH(QString, reason);
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook();
        // replace changes the fetched lastFolder in place; it is used nowhere else afterwards.
        if (!lastFolder.isEmpty())
            run.presetSetting("Software/Lastsavepath", lastFolder.replace("@", run.root()));
        // The data folder's entries before the run, used to show that the refusal adds or removes
        // nothing there.
        const QStringList data = test::CommandRun::entries(run.dataFolder());
        // Arguments are split on single spaces, so no path in these rows may contain one.
        const test::CommandOutcome outcome = run.run(arguments.replace("@", run.root()).split(' '));
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines.size(), 1);
        QVERIFY2(outcome.errLines.first().contains(reason.replace("@", run.root())),
                 qPrintable(outcome.errLines.first()));
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
        QCOMPARE(test::CommandRun::entries(run.dataFolder()), data);
    }

    // Three automatic runs with two slots: the empty slots fill first, then the oldest slot is
    // reused.
    void automaticBackupKeepsItsRotation()
    {
        test::CommandRun run;
        run.makeLogbook();
        const QString folder = run.path("auto");
        QDir().mkpath(folder);
        run.presetSetting("Options/SavePath", folder);
        // Two compressed slots, which the first two runs are expected to fill as auto_bck1.zip and
        // auto_bck2.zip.
        run.presetSetting("Options/nb_saveauto", "2");
        run.presetSetting("Options/Compress", "Yes");
        for (int k = 1; k <= 2; ++k) {
            const test::CommandOutcome outcome = run.run({"backup", "--auto"});
            QVERIFY2(outcome.status == 0, qPrintable(outcome.errLines.join('\n')));
        }
        QCOMPARE(test::CommandRun::entries(folder), QStringList({"auto_bck1.zip", "auto_bck2.zip"}));
        // Both slots taken: the oldest goes.
        QFile first(folder + "/auto_bck1.zip");
        QVERIFY(first.open(QIODevice::ReadWrite));
        // Dating auto_bck1.zip three days back makes it the oldest slot, whichever of the first
        // two runs finished last.
        QVERIFY(first.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        first.close();
        // The inode of the second slot is used below to show that the third run did not write that
        // file again.
        const quint64 kept = test::inodeOf(folder + "/auto_bck2.zip");
        const test::CommandOutcome third = run.run({"backup", "--auto"});
        QCOMPARE(third.status, 0);
        QCOMPARE(test::CommandRun::entries(folder), QStringList({"auto_bck1.zip", "auto_bck2.zip"}));
        QCOMPARE(test::inodeOf(folder + "/auto_bck2.zip"), kept);
        // The oldest slot was rewritten, so its date now falls within the last day.
        QVERIFY(QFileInfo(folder + "/auto_bck1.zip").lastModified() > QDateTime::currentDateTime().addDays(-1));

        // Uncompressed on request: the rotation of folders, in its own slot names.
        const test::CommandOutcome plain = run.run({"backup", "--auto", "--no-compress"});
        QCOMPARE(plain.status, 0);
        // The uncompressed set lands in a folder named auto_bck1 that holds sauve.id, next to the
        // zip files. No unnumbered auto_bck appears.
        QVERIFY(QFileInfo::exists(folder + "/auto_bck1/sauve.id"));
        QVERIFY(!QFileInfo::exists(folder + "/auto_bck"));
    }

    void automaticBackupRefusals_data()
    {
        QTest::addColumn<QString>("savePath");
        QTest::addColumn<QString>("reason");
        // A SavePath of None is expected to be refused as no folder chosen.
        QTest::newRow("none") << "None" << "no automatic backup folder: choose one in the options window";
        QTest::newRow("missing") << "@/gone" << "the folder @/gone does not exist";
        // A save path equal to the working folder gets the same reason as the database folder in
        // folderRefusals.
        QTest::newRow("working folder") << "@/work"
                                        << "The backup and the databases can not be located in the same directory";
    }

    void automaticBackupRefusals()
    {
        QFETCH(QString, savePath);
        QFETCH(QString, reason);
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook();
        run.presetSetting("Options/SavePath", savePath.replace("@", run.root()));
        const test::CommandOutcome outcome = run.run({"backup", "--auto"});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines.size(), 1);
        QVERIFY2(outcome.errLines.first().contains(reason.replace("@", run.root())),
                 qPrintable(outcome.errLines.first()));
        // The working folder stays empty after each refusal.
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
    }
};

QTEST_MAIN(TestCommandBackup)
#include "test_command_backup.moc"
