// The automatic backup at exit: its refusals, the sets it writes into the rotation slots in
// both forms, and the window that runs it and closes by itself.

#include "backup/auto_backup.h"
#include "backup/rotation.h"
#include "backup/ui/form_saveauto.h"
#include "core/messages.h"
#include "tests/backup/backup_fixture.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace kt;

namespace {

// Also points the settings at this folder and turns the automatic backup on, which every later run
// here relies on.
QString autoFolder(test::TestContext& t)
{
    const QString folder = t.folder() + "/auto";
    QDir().mkpath(folder);
    t.settings.savePath = folder;
    t.settings.saveAuto = true;
    return folder;
}

void setModified(const QString& path, const QDateTime& when)
{
    // The QFile closes when it goes out of scope, after the new modification time has been set.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

}  // namespace

class TestFormSaveauto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data()
    {
        QTest::addColumn<QString>("savePath");
        QTest::addColumn<int>("message");
        QTest::newRow("None") << "None" << 24;
        // "@" is replaced by the test folder with no slash added, so "@" alone is the working
        // folder and "@/DATA/" is the database folder in capitals with a trailing slash.
        QTest::newRow("working folder") << "@" << 25;
        QTest::newRow("database folder") << "@/DATA/" << 25;
        QTest::newRow("missing") << "@/nowhere" << 28;
    }

    void refusals()
    {
        QFETCH(QString, savePath);
        QFETCH(int, message);
        test::TestContext t;
        t.settings.savePath = savePath.replace("@", t.folder());
        // Folders are listed as well as files, so the comparison below shows that a refused run
        // creates nothing at all.
        const QStringList before = QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        TForm_saveauto w(*t.ctx);
        // Called directly rather than through exec, so the window's own start never runs.
        w.sauvegardeauto();
        QCOMPARE(t.prompts.messages, QStringList{messageText(message, false)});
        QCOMPARE(QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    void compressedSetsRotate()
    {
        test::TestContext t;
        test::seedLogbook(t);
        t.settings.compress = true;
        t.settings.nbSaveAuto = 3;
        const QString folder = autoFolder(t);
        // Each run takes the next free slot, numbered from 1.
        for (int run = 1; run <= 3; ++run) {
            TForm_saveauto w(*t.ctx);
            w.sauvegardeauto();
            QCOMPARE(t.prompts.messages, QStringList{});
            QVERIFY(QFileInfo::exists(folder + QString("/auto_bck%1.zip").arg(run)));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList({"auto_bck1.zip", "auto_bck2.zip", "auto_bck3.zip"}));
        const QString listing = test::runTool("unzip", {"-l", folder + "/auto_bck2.zip"});
        QVERIFY2(listing.contains(" Kilotrak.fdb\n") && listing.contains(" sauve.id\n"), qPrintable(listing));

        // All kept: the oldest is replaced.
        const QDateTime now = QDateTime::currentDateTime();
        setModified(folder + "/auto_bck1.zip", now.addDays(-2));
        setModified(folder + "/auto_bck2.zip", now.addDays(-9));
        setModified(folder + "/auto_bck3.zip", now.addDays(-5));
        t.db->execute("INSERT INTO VEHICULES (NOM) VALUES ('Zoe')");
        TForm_saveauto w(*t.ctx);
        w.sauvegardeauto();
        // A modification time within the last minute shows that slot 2 was the one written.
        QVERIFY(QFileInfo(folder + "/auto_bck2.zip").lastModified() > now.addSecs(-60));
        test::runTool("unzip", {"-o", folder + "/auto_bck2.zip", "-d", t.folder() + "/x"});
        QVERIFY(test::runIsql(t.folder() + "/x/Kilotrak.fdb", "SELECT NOM FROM VEHICULES;\n").contains("Zoe"));
        QVERIFY(test::configParserValues(t.folder() + "/x/sauve.id").contains("Save.File=auto_bck"));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
        QCOMPARE(QDir(t.settings.databaseFolder).entryList(QDir::Files), QStringList{"Kilotrak.fdb"});
    }

    void uncompressedSetsRotateInFolders()
    {
        test::TestContext t;
        test::seedLogbook(t);
        t.settings.nbSaveAuto = 2;
        const QString folder = autoFolder(t);
        // A leftover of an interrupted run never mixes with the new set.
        QDir().mkpath(folder + "/auto_bck");
        test::writeFile(folder + "/auto_bck/leftover.tmp", "x");
        // runAutoBackup returns the slot it wrote; the first free slot is auto_bck1.
        QCOMPARE(runAutoBackup(*t.db, t.settings, QDateTime::currentDateTime(), {}), folder + "/auto_bck1");
        QCOMPARE(QDir(folder + "/auto_bck1").entryList(QDir::Files), QStringList({"Kilotrak.fdb", "sauve.id"}));
        // The unnumbered folder holding the leftover is gone after the run.
        QVERIFY(!QFileInfo::exists(folder + "/auto_bck"));

        int code = 0;
        test::runTool("gbak", {"-user", "KILOTRAK", "-password", "TQAVEMBOLIX", "-c", folder + "/auto_bck1/Kilotrak.fdb",
                               t.folder() + "/r.fdb"},
                      &code);
        QCOMPARE(code, 0);

        // The folder's date is that of its sauve.id: with both slots kept, the older goes.
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(runAutoBackup(*t.db, t.settings, now, {}), folder + "/auto_bck2");
        // Slot 2's identity gets an older Idsave, which makes that slot older than slot 1.
        test::writeFile(folder + "/auto_bck2/sauve.id", "[Save]\r\nIdsave=01/01/2020 10:00\r\n");
        // With both slots kept, the run two minutes later replaces the older slot, so slot 2 is
        // written again.
        QCOMPARE(runAutoBackup(*t.db, t.settings, now.addSecs(120), {}), folder + "/auto_bck2");
        QCOMPARE(readRotationSlots(folder, 2, false).size(), 2);
        // No third folder appears beside the two slots.
        QCOMPARE(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"auto_bck1", "auto_bck2"}));
    }

    void theHookWindowRunsTheBackupAndCloses()
    {
        test::ContextOptions options;
        options.english = true;
        test::TestContext t(options);
        t.settings.compress = true;
        const QString folder = autoFolder(t);
        TForm_saveauto w(*t.ctx);
        QCOMPARE(w.windowTitle(), QString("Backup Kilotrak"));
        QTimer::singleShot(20000, &w, &QDialog::reject);  // a window that never closes fails below
        // exec starts the backup by itself and closes the window as accepted when it is done.
        QCOMPARE(w.exec(), int(QDialog::Accepted));
        QCOMPARE(t.prompts.messages, QStringList{});
        QVERIFY(QFileInfo::exists(folder + "/auto_bck1.zip"));
        // The label keeps the text of the last step shown.
        QCOMPARE(w.Label1->text(), QString("Backup in progress...\nConfiguration data"));
    }
};

QTEST_MAIN(TestFormSaveauto)
#include "test_form_saveauto.moc"
