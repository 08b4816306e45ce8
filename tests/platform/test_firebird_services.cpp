// The engine's backup and restore services, run in-process: gbak reads what the backup
// service writes, the restore service reads what gbak writes, and failures carry the engine's text.

#include "core/schema.h"
#include "platform/firebird/services.h"
#include "tests/backup/backup_fixture.h"

#include <QDir>
#include <QTest>

using namespace kt;

namespace {

// Builds the service credentials from the same user and password constants that gbakArgs hands to
// the command-line tool, so the in-process services and gbak address the engine as one user.
fb::ServiceLogin login() { return {QString(kDatabaseUser), QString(kDatabasePassword)}; }

// Puts the login switches before the tool's own: gbakArgs({"-c", a, b}) gives -user, user,
// -password, password, -c, a, b.
QStringList gbakArgs(const QStringList& tail)
{
    return QStringList{"-user", kDatabaseUser, "-password", kDatabasePassword} + tail;
}

}  // namespace

class TestFirebirdServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The backup service writes the file and gbak -c then builds a new database from it; the
    // collected progress text must mention the data for PLEINS, which shows the handler was fed
    // the service's output line by line.
    void gbakRestoresWhatTheBackupServiceWrote()
    {
        test::TestContext t;
        test::seedLogbook(t);
        const QString backup = t.folder() + "/out.fbk";
        QStringList lines;
        // Each output line is appended as it arrives; the lines are joined with newlines only for
        // the search below.
        fb::backupDatabase(t.db->fileName(), backup, login(), [&](const QString& line) { lines << line; });
        QVERIFY(lines.join('\n').contains("writing data for table PLEINS"));

        const QString restored = t.folder() + "/restored.fdb";
        int code = 0;
        // The tool's exit status lands in code and its output is shown if the status is not zero.
        const QString out = test::runTool("gbak", gbakArgs({"-c", backup, restored}), &code);
        QVERIFY2(code == 0, qPrintable(out));
        // Reading the restored file through isql checks the content: both vehicle names the test
        // expects from the seeded logbook must come back.
        const QString isql = test::runIsql(restored, "SELECT NOM FROM VEHICULES ORDER BY NOM;\n");
        QVERIFY2(isql.contains("Clio") && isql.contains("Kangoo"), qPrintable(isql));
    }

    // Runs the other direction: gbak -b writes the backup and the restore service reads it into a
    // new file.
    void restoreServiceReadsWhatGbakWrote()
    {
        test::TestContext t;
        test::seedLogbook(t);
        const QString backup = t.folder() + "/gbak.fbk";
        t.db->closeTables();  // the embedded engine holds its file for one process at a time
        int code = 0;
        const QString out = test::runTool("gbak", gbakArgs({"-b", t.db->fileName(), backup}), &code);
        // The tables are reopened right after gbak returns, before the status check, so a failing
        // gbak still leaves them open.
        t.db->openTables();
        QVERIFY2(code == 0, qPrintable(out));

        const QString restored = t.folder() + "/restored.fdb";
        // A file already sits at the target, so the restore must replace it rather than refuse.
        test::writeFile(restored, "an old file in the way");
        int lines = 0;
        // Only the number of output lines is counted; at least one must arrive for the handler to
        // have been called.
        fb::restoreDatabase(backup, restored, login(), [&](const QString&) { ++lines; });
        QVERIFY(lines > 0);
        const QString isql = test::runIsql(restored, "SELECT COUNT(*) FROM PLEINS;\n");
        // The count of 2 is what the test expects in PLEINS after seeding, the same count checked
        // in the two later tests.
        QVERIFY2(isql.contains(" 2"), qPrintable(isql));
    }

    // The engine reads "a:b" as a host and a path: such a folder is still backed up and
    // restored in place, and nothing of the plain names used meanwhile stays behind.
    void folderWithColon()
    {
        test::TestContext t;
        test::seedLogbook(t);
        // As in restoreServiceReadsWhatGbakWrote, the tables are closed before the database file
        // is copied into the folder.
        t.db->closeTables();
        // The colon sits in the folder name, so every path handed to the services below contains
        // one.
        const QString folder = t.folder() + "/Backup 12:30";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(t.db->fileName(), folder + "/Kilotrak.fdb"));
        fb::backupDatabase(folder + "/Kilotrak.fdb", folder + "/out.fbk", login());
        const QString restored = folder + "/restored.fdb";
        test::writeFile(restored, "an old file in the way");
        fb::restoreDatabase(folder + "/out.fbk", restored, login());
        // Exactly these three files may remain: any other name used during backup or restore would
        // show here.
        QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"Kilotrak.fdb", "out.fbk", "restored.fdb"}));
        // Nothing matching ".kilotrak-*" may remain in the system temp folder either, hidden
        // entries included.
        QCOMPARE(QDir(QDir::tempPath()).entryList({".kilotrak-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
        // The restored file is attached through the API instead of isql, and the count is read as
        // an integer.
        auto db = fb::Attachment::attach(restored, {QString(kDatabaseUser), QString(kDatabasePassword)});
        auto tx = db->startTransaction();
        auto rows = db->prepare(*tx, "SELECT COUNT(*) FROM PLEINS")->open(*tx);
        QVERIFY(rows->next());
        QCOMPARE(rows->integer(0), 2);
    }

    void failuresCarryTheEnginesText()
    {
        QTemporaryDir dir;
        try {
            // A database that does not exist must raise DatabaseError whose message names the
            // file; reaching QFAIL means no exception came.
            fb::backupDatabase(dir.filePath("missing.fdb"), dir.filePath("x.fbk"), login());
            QFAIL("a missing database was backed up");
        } catch (const fb::DatabaseError& e) {
            QVERIFY2(e.message().contains("missing.fdb"), qPrintable(e.message()));
        }
        // 4096 bytes of 'g' are not a backup, so restoring them must throw DatabaseError.
        test::writeFile(dir.filePath("garbage.fbk"), QByteArray(4096, 'g'));
        QVERIFY_THROWS_EXCEPTION(fb::DatabaseError,
                                 fb::restoreDatabase(dir.filePath("garbage.fbk"), dir.filePath("r.fdb"), login()));
    }

    // The handler throws on its first line, and that exception must reach the caller unchanged.
    void anOutputHandlerThatThrowsAbandonsTheRun()
    {
        test::TestContext t;
        test::seedLogbook(t);
        int calls = 0;
        try {
            fb::backupDatabase(t.db->fileName(), t.folder() + "/out.fbk", login(), [&](const QString&) {
                ++calls;
                throw std::runtime_error("stop");
            });
            QFAIL("the handler's exception was lost");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("stop"));
        }
        // One call only: no further line was delivered after the handler threw.
        QCOMPARE(calls, 1);
        // The service ended before the call returned: the logbook is usable at once.
        QCOMPARE(t.rows("SELECT COUNT(*) FROM PLEINS").first().first(), QString("2"));
    }
};

// Runs the tests with a non-GUI application object, which the services need no more than.
QTEST_GUILESS_MAIN(TestFirebirdServices)
#include "test_firebird_services.moc"
