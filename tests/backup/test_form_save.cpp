// The backup window: its refusals, the overwrite question, both forms of the set read by the
// usual tools, what it records, and a failure in the middle that keeps the previous backup.

#include "backup/backup_operation.h"
#include "backup/ui/form_save.h"
#include "backup/ui/path_chooser.h"
#include "core/messages.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/controls.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

using namespace kt;

namespace {

// "<absent>" stands for a missing key, so a check can tell a key that was never written from an
// empty one.
QString readStore(test::TestContext& t, const char* key, const char* name)
{
    return t.store->readString(key, name).value_or("<absent>");
}

// The backup folder of a test, beside (not inside) the database folder.
QString targetFolder(test::TestContext& t)
{
    const QString folder = t.folder() + "/usb";
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

class TestFormSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("message");
        QTest::newRow("no folder") << "" << 24;
        QTest::newRow("database folder") << "@data" << 25;
        // Capitals and a trailing slash are still recognised as the database folder.
        QTest::newRow("database folder, capitals, trailing slash") << "@DATA/" << 25;
        QTest::newRow("missing folder") << "@nowhere" << 28;
    }

    void refusals()
    {
        QFETCH(QString, folder);
        QFETCH(int, message);
        test::TestContext t;
        folder.replace("@", t.folder() + "/");
        TForm_save w(*t.ctx);
        w.repertoire->setPath(folder);
        w.select_compress->setChecked(true);  // written even when the folder is refused
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{messageText(message, false)});
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(w.repertoire->isVisibleTo(&w));
        // Compress is stored even though the folder is refused, while no Lastsave is recorded.
        QCOMPARE(readStore(t, "Options", "Compress"), QString("Yes"));
        QCOMPARE(readStore(t, "Software", "Lastsave"), QString("<absent>"));
        // A refused backup leaves nothing in the database folder.
        QCOMPARE(QDir(t.settings.databaseFolder).entryList(QDir::Files), QStringList{"Kilotrak.fdb"});
    }

    void compressedSetIsReadByUnzipAndRecorded()
    {
        test::TestContext t;
        test::seedLogbook(t);
        const QString folder = targetFolder(t);
        {
            TForm_save w(*t.ctx);
            // With nothing recorded yet, the field shows "Aucune"; test::control looks the field
            // up by its name.
            QCOMPARE(test::control<QLineEdit>(w, "Last_save")->text(), QString("Aucune"));
            // Given with a trailing slash; the stored path checked further down has none.
            w.repertoire->setPath(folder + "/");
            w.select_compress->setChecked(true);
            w.LMDShapeButton1Click();
            QCOMPARE(t.prompts.messages, QStringList{});
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(w.avance->value(), w.avance->maximum());
        }
        int code = 0;
        const QString listing = test::runTool("unzip", {"-l", folder + "/backup.zip"}, &code);
        QCOMPARE(code, 0);
        // The archive holds exactly two entries, the database and its identity.
        QVERIFY2(listing.contains(" Kilotrak.fdb\n") && listing.contains(" sauve.id\n") && listing.contains("2 files"),
                 qPrintable(listing));
        // The archive's database is a byte copy that the engine opens.
        test::runTool("unzip", {"-o", folder + "/backup.zip", "-d", t.folder() + "/x"});
        // The extracted file is a direct copy of the database that isql opens; " 2" is the count
        // of the two seeded vehicles.
        QVERIFY(test::runIsql(t.folder() + "/x/Kilotrak.fdb", "SELECT COUNT(*) FROM VEHICULES;\n").contains(" 2"));
        // configParserValues yields "Section.Key=value" strings read from the identity file.
        const QStringList identity = test::configParserValues(t.folder() + "/x/sauve.id");
        QVERIFY2(identity.contains("Save.File=backup") && identity.contains("Options.Compress=Yes"),
                 qPrintable(identity.join('|')));
        // Nothing left in the database folder, the logbook open again.
        QCOMPARE(QDir(t.settings.databaseFolder).entryList(QDir::Files), QStringList{"Kilotrak.fdb"});
        QCOMPARE(test::vehicles(t), QStringList({"Clio", "Kangoo"}));

        const QString idsave = readStore(t, "Software", "Lastsave");
        // The recorded Lastsave is the same Idsave that was written into the set.
        QVERIFY(identity.contains("Save.Idsave=" + idsave));
        QCOMPARE(readStore(t, "Software", "Lastsavepath"), folder);
        QCOMPARE(readStore(t, "Options", "Compress"), QString("Yes"));
        // A new window is filled from the stored date, path and compress choice.
        TForm_save next(*t.ctx);
        QCOMPARE(next.Last_save->text(), idsave);
        QCOMPARE(next.repertoire->path(), folder);
        QVERIFY(next.select_compress->isChecked());
    }

    void uncompressedSetIsRestoredByGbak()
    {
        test::TestContext t;
        test::seedLogbook(t);
        const QString folder = targetFolder(t);
        TForm_save w(*t.ctx);
        w.repertoire->setPath(folder);
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{});
        // An uncompressed set is exactly two files in the chosen folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"Kilotrak.fdb", "sauve.id"}));
        int code = 0;
        // gbak -c restores the set's engine backup into a new database file, which shows that the
        // set is in gbak's format.
        const QString out = test::runTool("gbak", {"-user", "KILOTRAK", "-password", "TQAVEMBOLIX", "-c",
                                                   folder + "/Kilotrak.fdb", t.folder() + "/gbak.fdb"},
                                          &code);
        QVERIFY2(code == 0, qPrintable(out));
        QVERIFY(test::runIsql(t.folder() + "/gbak.fdb", "SELECT NOM FROM VEHICULES;\n").contains("Kangoo"));
        QVERIFY(test::configParserValues(folder + "/sauve.id").contains("Options.Compress=No"));
    }

    void overwriteQuestionNamesThePreviousBackup()
    {
        test::TestContext t;
        const QString folder = targetFolder(t);

        // Uncompressed: the date of the sauve.id there; "No" changes nothing.
        test::writeFile(folder + "/sauve.id", "[Save]\r\nIdsave=05/03/2013 18:07\r\n");
        test::writeFile(folder + "/Kilotrak.fdb", "old backup");
        TForm_save w(*t.ctx);
        w.repertoire->setPath(folder);
        t.prompts.answers = {false};
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.questions, QStringList{"Voulez vous écraser la sauvegarde du 05/03/2013 18:07 ?"});
        // The previous set is unchanged, and the window stays open for another pick.
        QCOMPARE(test::contentOf(folder + "/Kilotrak.fdb"), QByteArray("old backup"));
        QVERIFY(w.repertoire->isVisibleTo(&w));

        // A folder holding only Kilotrak.fdb is written over without a question.
        QFile::remove(folder + "/sauve.id");
        t.prompts.questions.clear();
        // Without a sauve.id, the uncompressed set is written with no question, so no answer is
        // consumed.
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.questions, QStringList{});
        QVERIFY(test::contentOf(folder + "/Kilotrak.fdb") != QByteArray("old backup"));

        // Compressed: the archive's date; "Yes" replaces the archive entirely.
        test::writeFile(folder + "/backup.zip", "old archive");
        // For an archive the question quotes the archive's modification time, with seconds, in
        // day/month/year order.
        const QDateTime stamp(QDate(2025, 7, 14), QTime(9, 30, 5));
        QFile archive(folder + "/backup.zip");
        QVERIFY(archive.open(QIODevice::ReadWrite));
        QVERIFY(archive.setFileTime(stamp, QFileDevice::FileModificationTime));
        archive.close();
        TForm_save again(*t.ctx);
        again.repertoire->setPath(folder);
        again.select_compress->setChecked(true);
        t.prompts.answers = {true};
        again.LMDShapeButton1Click();
        QCOMPARE(t.prompts.questions, QStringList{"Voulez vous écraser la sauvegarde du 14/07/2025 09:30:05 ?"});
        QCOMPARE(again.result(), int(QDialog::Accepted));
        // "PK" begins every zip entry header, so the text placeholder was replaced by a real
        // archive.
        QVERIFY(test::contentOf(folder + "/backup.zip").startsWith("PK"));
    }

    void aFailureInTheMiddleKeepsThePreviousSet_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("compressed") << true;
        QTest::newRow("uncompressed") << false;
    }

    void aFailureInTheMiddleKeepsThePreviousSet()
    {
        QFETCH(bool, compressed);
        test::TestContext t;
        test::seedLogbook(t);
        t.db->transaction([](WriteTransaction& tx) {
            // Each row carries more than 200 characters of comment, so the database step runs long
            // enough to report progress.
            for (int i = 0; i < 3000; ++i)  // enough data for the work to report progress on the way
                tx.execute("INSERT INTO PLEINS (VEHICULE, KILOMETRAGE, TYPE_PLEIN, COMMENTAIRES) VALUES ('Clio', ?, 1, ?)",
                           {i, QString::number(i * 7919) + QString(200, QChar('a' + i % 26))});
        });
        const QString folder = targetFolder(t);
        BackupRequest request;
        request.folder = folder;
        request.compressed = compressed;
        // The first set is the previous backup that the failing run must leave as it was.
        writeBackupSet(*t.db, request, {});
        QStringList before = QDir(folder).entryList(QDir::Files);
        QMap<QString, QByteArray> previous;
        for (const QString& name : before)
            previous[name] = test::contentOf(folder + "/" + name);

        // The second set would differ from the first, so a partly replaced set could not pass the
        // byte comparison below.
        t.db->execute("DELETE FROM PLEINS");
        bool partWritten = false;
        try {
            // The throw must pass out of writeBackupSet; if the call returns normally, QFAIL ends
            // the test.
            writeBackupSet(*t.db, request, [&](const BackupProgress& p) {
                // Injected failure once part of the data is written.
                if ((p.step == BackupStep::Database && p.fraction > 0.2) || p.line.contains("writing data for table PLEINS")) {
                    partWritten = true;
                    throw std::runtime_error("disk full");
                }
            });
            QFAIL("the failure was lost");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(partWritten);
        // The same names with the same bytes: the previous set is kept whole and no partial file
        // is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
        for (const QString& name : before)
            QVERIFY2(test::contentOf(folder + "/" + name) == previous[name], qPrintable(name));
        QCOMPARE(QDir(t.settings.databaseFolder).entryList(QDir::Files), QStringList{"Kilotrak.fdb"});
        // rows returns text cells; a count of zero shows the logbook is open and still reflects
        // the deletion.
        QCOMPARE(t.rows("SELECT COUNT(*) FROM PLEINS").first().first(), QString("0"));  // open and usable
    }

    void serviceFailureIsReportedAndTheWindowStaysOpen()
    {
        test::TestContext t;
        const QString folder = targetFolder(t);
        // The engine cannot create its backup file where a folder of that name stands.
        QDir().mkpath(folder + "/Kilotrak.fdb.part/in-the-way");
        TForm_save w(*t.ctx);
        w.repertoire->setPath(folder);
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY(t.prompts.messages.first().startsWith("Impossible de sauvegarder la base de données\n"));
        // After the failure the prompt label is reset and the window stays open for another try.
        QCOMPARE(w.Label1->text(), QString("Sélectionnez le répertoire de sauvegarde puis pressez OK"));
        QVERIFY(w.repertoire->isVisibleTo(&w));
        // A failed backup records no Lastsave.
        QCOMPARE(readStore(t, "Software", "Lastsave"), QString("<absent>"));
    }

    void textsInEnglish()
    {
        test::ContextOptions options;
        options.english = true;
        test::TestContext t(options);
        TForm_save w(*t.ctx);
        QCOMPARE(w.windowTitle(), QString("Vehicles Backup"));
        QCOMPARE(w.Label1->text(), QString("Select the backup directory and press OK"));
        QCOMPARE(w.Last_save->text(), QString("None"));
        QCOMPARE(w.select_compress->text(), QString("Compress backup data"));
        w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList{"You did not fill the directory"});
    }
};

QTEST_MAIN(TestFormSave)
#include "test_form_save.moc"
