// The restore window: both forms of the set restored over the open logbook, a set written
// by hand, the refusals, and damaged sets that leave the logbook in use as it was.

#include "backup/backup_messages.h"
#include "backup/backup_operation.h"
#include "backup/restore_operation.h"
#include "backup/ui/form_restore.h"
#include "backup/ui/path_chooser.h"
#include "core/messages.h"
#include "platform/zip/zip_archive.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/paradox_writer.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

using namespace kt;

namespace {

const QByteArray kHandWritten = "[Save]\r\nFile=backup\r\nIdsave=05/03/2013 18:07\r\nVersion=8.14\r\n"
                                "DatabasePath=C:\\Users\\anne\\Kilotrak\r\nWindows=Windows 7 (Service Pack 1)\r\n"
                                "\r\n[Options]\r\nPreview=No\r\nCheckall=No\r\nCompress=No\r\n";

// Each test gets its own backup folder beside the database folder (the refusals reach that one as
// "@data"), and mkpath also succeeds when the folder already exists.
QString backupFolder(test::TestContext& t)
{
    const QString folder = t.folder() + "/usb";
    QDir().mkpath(folder);
    return folder;
}

// A compressed set of the logbook as it is now, then the logbook changed.
void compressedSetThenChange(test::TestContext& t, const QString& folder, const QString& name = "backup")
{
    // The identity fields go into the set's sauve.id; Compress is "Yes" to match the archive form
    // asked for just above.
    BackupRequest request;
    request.folder = folder;
    request.compressed = true;
    request.identity.file = name;
    request.identity.idsave = "05/03/2013 18:07";
    request.identity.version = "1.0";
    request.identity.preview = "No";
    request.identity.checkall = "No";
    request.identity.compress = "Yes";
    // An empty callback, so no progress is reported while the set is written.
    writeBackupSet(*t.db, request, {});
    // After the set is written the logbook holds only "Zoe", so a test can tell a restore (the
    // seeded "Clio" and "Kangoo" come back) from no restore ("Zoe" alone).
    t.db->execute("DELETE FROM VEHICULES");
    t.db->execute("INSERT INTO VEHICULES (NOM) VALUES ('Zoe')");
}

// The logbook in use was not touched: same file, same rows, nothing beside it.
void checkUntouched(test::TestContext& t, quint64 inode)
{
    // The same inode shows that the file in use was neither replaced nor renamed over; a new file
    // under the same name would have a different inode.
    QCOMPARE(test::inodeOf(t.db->fileName()), inode);
    QCOMPARE(test::vehicles(t), QStringList{"Zoe"});
    // Only the logbook itself is listed: no kept copy, extracted database or identity file is left
    // beside it.
    QCOMPARE(QDir(t.settings.databaseFolder).entryList(QDir::Files), QStringList{"Kilotrak.fdb"});
}

}  // namespace

class TestFormRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void archiveIsRestoredWithoutQuestionAndOptionsTakenOver()
    {
        test::TestContext t;
        test::seedLogbook(t);
        const QString folder = backupFolder(t);
        compressedSetThenChange(t, folder);
        // Set to false before the restore, so the true checked below can only have come from the
        // set's own options.
        t.settings.compress = false;
        TForm_restore w(*t.ctx);
        // An archive is picked directly, and the check below shows that this pick asks no question
        // before restoring.
        w.repertoire->setPath(folder + "/backup.zip");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{});
        QCOMPARE(t.prompts.questions, QStringList{});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(test::vehicles(t), QStringList({"Clio", "Kangoo"}));
        // A write succeeding shows that the restored logbook was reopened and is not read-only.
        t.db->execute("INSERT INTO VEHICULES (NOM) VALUES ('Twingo')");  // the restored logbook takes changes
        // The replaced logbook is kept beside; no identity file is left in the database folder.
        QCOMPARE(QDir(t.settings.databaseFolder).entryList(QDir::Files),
                 QStringList({"Kilotrak.fdb", "Kilotrak.fdb.before-restore"}));
        // The replaced logbook still holds "Zoe", the state from just before the restore, so it
        // can be reopened if the restore was a mistake.
        QVERIFY(test::runIsql(keptDatabasePath(t.db->fileName()), "SELECT NOM FROM VEHICULES;\n").contains("Zoe"));
        // The options of the set, in memory only.
        QCOMPARE(t.settings.preview, false);
        QCOMPARE(t.settings.checkAll, false);
        QCOMPARE(t.settings.compress, true);
        // The options are taken into the settings object but never written back to the store.
        QVERIFY(!t.store->contains("Options", "Preview"));
    }

    void handWrittenUncompressedSetIsRestoredAfterTheQuestion()
    {
        test::TestContext t;
        test::seedLogbook(t);
        const QString folder = backupFolder(t);
        t.db->closeTables();  // the embedded engine holds its file for one process at a time
        int code = 0;
        // gbak -b writes an engine backup of the closed logbook into the set folder under the
        // logbook's own name, which is how an uncompressed set holds its database.
        const QString out = test::runTool("gbak", {"-user", "KILOTRAK", "-password", "TQAVEMBOLIX", "-b",
                                                   t.db->fileName(), folder + "/Kilotrak.fdb"},
                                          &code);
        // The tables are reopened before the exit code is checked, so the context stays usable
        // even when the tool fails.
        t.db->openTables();
        QVERIFY2(code == 0, qPrintable(out));
        test::writeFile(folder + "/sauve.id", kHandWritten);
        t.db->execute("DELETE FROM VEHICULES");
        t.db->execute("INSERT INTO VEHICULES (NOM) VALUES ('Zoe')");
        // Taken after the change, so checkUntouched compares against the logbook as it is now.
        const quint64 inode = test::inodeOf(t.db->fileName());

        TForm_restore w(*t.ctx);
        w.repertoire->setPath(folder + "/sauve.id");
        // The first run is answered No; the question quotes the Idsave from the hand-written
        // identity, and nothing may change.
        t.prompts.answers = {false};
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.questions,
                 QStringList{"La restauration du 05/03/2013 18:07 va écrasez les bases actuelles ?"});
        checkUntouched(t, inode);

        // The same window is used again after the refusal and is answered Yes this time.
        t.prompts.answers = {true};
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(test::vehicles(t), QStringList({"Clio", "Kangoo"}));
        // The progress bar ends full once the restore has finished.
        QCOMPARE(w.avance->value(), w.avance->maximum());
    }

    void identityOfACompressedSetPickedDirectly()
    {
        test::TestContext t;
        test::seedLogbook(t);
        const QString folder = backupFolder(t);
        compressedSetThenChange(t, folder, "auto_bck");
        // This identity uses bare LF line ends and names the archive "auto_bck", so the archive
        // looked up is auto_bck.zip beside it.
        test::writeFile(folder + "/sauve.id", "[Save]\nFile=auto_bck\nIdsave=01/02/2026 10:00\n[Options]\nCompress=Yes\n");
        TForm_restore w(*t.ctx);
        w.repertoire->setPath(folder + "/sauve.id");
        t.prompts.answers = {true};
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{});
        QCOMPARE(test::vehicles(t), QStringList({"Clio", "Kangoo"}));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QByteArray>("identity");  // the sauve.id written beside the pick
        QTest::addColumn<int>("message");
        // An empty pick; each row's last column is the code passed to messageText for the one
        // message expected.
        QTest::newRow("nothing picked") << "" << QByteArray() << 24;
        QTest::newRow("database folder") << "@data/sauve.id" << QByteArray() << 26;
        QTest::newRow("no Idsave") << "@usb/sauve.id" << QByteArray("[Save]\nFile=backup\n") << 27;
        QTest::newRow("no sauve.id") << "@usb/sauve.id" << QByteArray() << 27;
        // Only a lowercase .zip is taken as an archive pick, so this pick is handled like a
        // sauve.id pick and is refused as if none were there.
        QTest::newRow("capital .ZIP is a sauve.id pick") << "@usb/backup.ZIP" << QByteArray() << 27;
        // other.zip, built in refusals, holds a database entry but no sauve.id.
        QTest::newRow("archive without sauve.id") << "@usb/other.zip" << QByteArray() << 48;
        // The identity asks for the archive "gone", which does not exist in the folder.
        QTest::newRow("compressed, archive missing")
            << "@usb/sauve.id" << QByteArray("[Save]\nIdsave=01/01/2026 10:00\nFile=gone\n[Options]\nCompress=Yes\n")
            << 41;
    }

    void refusals()
    {
        QFETCH(QString, pick);
        QFETCH(QByteArray, identity);
        QFETCH(int, message);
        test::TestContext t;
        test::seedLogbook(t);
        const QString folder = backupFolder(t);
        compressedSetThenChange(t, folder);
        // The capital-extension row then points at a real archive, so its refusal cannot come from
        // a missing file.
        QFile::copy(folder + "/backup.zip", folder + "/backup.ZIP");
        {
            // The entry takes the bytes of backup.zip under the name Kilotrak.fdb; only its
            // missing sauve.id matters for the row that picks it.
            ZipWriter other(folder + "/other.zip");
            other.addFile("Kilotrak.fdb", folder + "/backup.zip");
            other.close();
        }
        // An empty identity column writes no sauve.id in the backup folder.
        if (!identity.isEmpty())
            test::writeFile(folder + "/sauve.id", identity);
        const quint64 inode = test::inodeOf(t.db->fileName());
        // "@" becomes the test folder plus a slash, so "@usb" is the backup folder and "@data" the
        // database folder.
        pick.replace("@", t.folder() + "/");
        // Any question is answered Yes, so each refusal must come from the window's own checks
        // rather than from a No.
        t.prompts.defaultAnswer = true;

        TForm_restore w(*t.ctx);
        w.repertoire->setPath(pick);
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{messageText(message, false)});
        QCOMPARE(w.result(), int(QDialog::Rejected));
        checkUntouched(t, inode);
    }

    void damagedSetsLeaveTheLogbookInUse_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("failure");
        QTest::newRow("truncated archive") << "truncated" << "L'archive de sauvegarde est illisible ou incomplète";
        QTest::newRow("archive database is text") << "text" << "La base de données de cette sauvegarde n'est pas";
        QTest::newRow("archive entry ../Kilotrak.fdb") << "escape" << "La sauvegarde ne contient pas";
        QTest::newRow("engine backup is garbage") << "garbage" << "Impossible de restaurer la base de données";
    }

    void damagedSetsLeaveTheLogbookInUse()
    {
        QFETCH(QString, damage);
        QFETCH(QString, failure);
        test::TestContext t;
        test::seedLogbook(t);
        const QString folder = backupFolder(t);
        compressedSetThenChange(t, folder);
        const QByteArray identity = "[Save]\r\nIdsave=01/01/2026 10:00\r\n[Options]\r\nCompress=Yes\r\n";
        QString pick = folder + "/backup.zip";
        if (damage == "truncated") {
            // Keeps the first third and the last 200 bytes: a 30000-byte archive becomes 10000
            // bytes followed by its final 200.
            const QByteArray whole = test::contentOf(pick);
            // The end of the archive (its directory) survives; the middle of the data is gone.
            test::writeFile(pick, whole.left(whole.size() / 3) + whole.right(200));
        } else if (damage == "text" || damage == "escape") {
            ZipWriter writer(pick);
            // "text" stores 100000 't' bytes under the right name; "escape" stores the real
            // database under a name that climbs one folder up, and the check on the test folder
            // further down shows that nothing lands there.
            writer.addData(damage == "text" ? "Kilotrak.fdb" : "../Kilotrak.fdb",
                           damage == "text" ? QByteArray(100000, 't') : test::contentOf(t.db->fileName()));
            writer.addData("sauve.id", identity);
            writer.close();
        } else {
            // An uncompressed set whose engine backup is 20000 bytes of 'g', picked through its
            // sauve.id.
            test::writeFile(folder + "/Kilotrak.fdb", QByteArray(20000, 'g'));
            test::writeFile(folder + "/sauve.id", "[Save]\r\nIdsave=01/01/2026 10:00\r\n[Options]\r\nCompress=No\r\n");
            pick = folder + "/sauve.id";
        }
        const quint64 inode = test::inodeOf(t.db->fileName());
        t.prompts.defaultAnswer = true;

        TForm_restore w(*t.ctx);
        w.repertoire->setPath(pick);
        w.LMDShapeButton1Click();
        // Exactly one message, which starts with the row's failure text and also says that the
        // current base was not modified.
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY2(t.prompts.messages.first().startsWith(failure), qPrintable(t.prompts.messages.first()));
        QVERIFY(t.prompts.messages.first().contains("La base actuelle n'a pas été modifiée."));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // After the failure the window is back in its picking state: the path chooser is shown and
        // the prompt label is restored.
        QVERIFY(w.repertoire->isVisibleTo(&w));
        QCOMPARE(w.Label1->text(), QString("Sélectionnez le fichier de sauvegarde (*.id ou *.zip) puis pressez OK"));
        checkUntouched(t, inode);
        QVERIFY(!QFileInfo::exists(t.folder() + "/Kilotrak.fdb"));  // nothing written outside its folder
        t.db->execute("INSERT INTO VEHICULES (NOM) VALUES ('Twingo')");  // still open for changes
    }

    void olderGenerationIsMigrated_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<QStringList>("vehicles");
        QTest::newRow("6, archive") << "Version=6.3\r\n" << true << QStringList{"Peugeot"};
        QTest::newRow("7, folder") << "Version=7.12\r\n" << false << QStringList{"Peugeot"};
        // With no Version line there is no File line either, and the rows restored are the seeded
        // ones, which can only come from backup.zip in the folder.
        QTest::newRow("no Version") << "" << true << QStringList({"Clio", "Kangoo"});
    }

    void olderGenerationIsMigrated()
    {
        QFETCH(QString, version);
        QFETCH(bool, compressed);
        QFETCH(QStringList, vehicles);
        test::ContextOptions options;
        // English texts, so the label check at the end compares against the English step name.
        options.english = true;
        test::TestContext t(options);
        test::seedLogbook(t);
        const QString folder = backupFolder(t);
        compressedSetThenChange(t, folder);
        const auto columns = test::oldBackupColumns();
        const QString table = folder + "/Peugeot.db";
        // A single Paradox table file named Peugeot.db holding one row; the restored vehicle list
        // is "Peugeot", the name of that file.
        test::writeParadoxTable(table, columns, {test::oldBackupRow(columns, {{"Type", 1}, {"kilometrage", 800}})});
        if (compressed) {
            int code = -1;
            // zip -j stores the table without its folder path; the loose file is removed
            // afterwards so the archive is the only copy.
            test::runTool("zip", {"-j", "-q", folder + "/old.zip", table}, &code);
            QCOMPARE(code, 0);
            QFile::remove(table);
        }
        // The older sets name their archive "old.zip"; the current one is "backup.zip".
        const QByteArray file = version.isEmpty() ? "" : "File=old\r\n";
        test::writeFile(folder + "/sauve.id", "[Save]\r\nIdsave=01/01/2006 10:00\r\n" + file + version.toLatin1()
                                                  + "[Options]\r\nCompress=" + (compressed ? "Yes" : "No") + "\r\n");
        t.prompts.defaultAnswer = true;
        TForm_restore w(*t.ctx);
        w.repertoire->setPath(folder + "/sauve.id");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(test::vehicles(t), vehicles);
        // The label keeps the text of the last step shown during the restore.
        QCOMPARE(w.Label1->text(), QString("Restoration in progress...\nConfiguration data"));
    }

    void brokenOldBackupLeavesTheLogbook()
    {
        test::TestContext t;
        test::seedLogbook(t);
        const QString folder = backupFolder(t);
        compressedSetThenChange(t, folder);
        test::writeFile(folder + "/Peugeot.db", "not a table");
        // A version 7 folder set whose only table file is not a Paradox table.
        test::writeFile(folder + "/sauve.id", "[Save]\r\nIdsave=01/01/2006 10:00\r\nVersion=7.1\r\n[Options]\r\nCompress=No\r\n");
        t.prompts.defaultAnswer = true;
        TForm_restore w(*t.ctx);
        w.repertoire->setPath(folder + "/sauve.id");
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY(t.prompts.messages.first().contains("Peugeot.db : ce n'est pas une table Paradox"));
        // The logbook still holds "Zoe", so the failed migration changed nothing.
        QCOMPARE(test::vehicles(t), QStringList{"Zoe"});
        // Only "not Accepted" is required here, which is looser than the refusals that require
        // Rejected.
        QVERIFY(w.result() != int(QDialog::Accepted));
        QVERIFY(w.repertoire->isVisibleTo(&w));
    }

    void textsAndFilters()
    {
        // Label and pattern alternate, separated by "|"; the two calls differ both in language and
        // in which pattern comes first.
        QCOMPARE(TForm_restore::fileFilter(false, true),
                 QString("Sauvegarde compressée|*.zip|Sauvegarde non compressée|*.id"));
        QCOMPARE(TForm_restore::fileFilter(true, false), QString("Normal backup|*.id|Zip backup|*.zip"));
        test::ContextOptions options;
        options.english = true;
        test::TestContext t(options);
        // A stored "Aucune" is shown as "None" in the English window.
        t.store->writeString("Software", "Lastsave", "Aucune");
        TForm_restore w(*t.ctx);
        QCOMPARE(w.windowTitle(), QString("Vehicles Restoration"));
        QCOMPARE(w.Last_save->text(), QString("None"));
        // No path is set, so the window refuses with the English text for an empty directory.
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{"You did not fill the directory"});
    }
};

QTEST_MAIN(TestFormRestore)
#include "test_form_restore.moc"
