// The identity file "sauve.id" as written and read, the folder checks, and the rotation
// choice of the automatic backups.

#include "backup/backup_set.h"
#include "backup/rotation.h"
#include "core/settings.h"
#include "tests/backup/backup_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kt;

class TestBackupSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // writeIdentity emits CRLF lines with [Save] and then [Options], keys in a fixed order. Idsave
    // is day/month/year to the minute, so 18:07:42 becomes 18:07. Version joins programVersion and
    // programRelease with a dot, here "1.0".
    void identityIsPlainIniInItsOrder()
    {
        AppSettings s;
        s.programVersion = "1";
        s.programRelease = "0";
        s.databaseFolder = "/home/anne/.local/share/Kilotrak";
        s.preview = true;
        s.checkAll = false;
        s.compress = true;
        const BackupIdentity identity = identityFor(s, "auto_bck", QDateTime(QDate(2013, 3, 5), QTime(18, 7, 42)));
        const QByteArray text = writeIdentity(identity);
        QVERIFY(text.startsWith("[Save]\r\nFile=auto_bck\r\nIdsave=05/03/2013 18:07\r\nVersion=1.0\r\n"
                                "DatabasePath=/home/anne/.local/share/Kilotrak\r\nWindows="));
        // Booleans are written as Yes and No.
        QVERIFY(text.endsWith("\r\n[Options]\r\nPreview=Yes\r\nCheckall=No\r\nCompress=Yes\r\n"));
        // The Windows value depends on the machine, so it is only required to be non-empty.
        QVERIFY(!identity.windows.isEmpty());

        QTemporaryDir dir;
        test::writeFile(dir.filePath("sauve.id"), text);
        // Python's configparser checks that another INI reader accepts the file. optionxform = str
        // keeps the key case, and no interpolation leaves any percent sign in a value as written.
        const QStringList read = test::configParserValues(dir.filePath("sauve.id"));
        // Eight values: five in Save and three in Options.
        QCOMPARE(read.size(), 8);
        QCOMPARE(read.mid(0, 4), QStringList({"Save.File=auto_bck", "Save.Idsave=05/03/2013 18:07", "Save.Version=1.0",
                                              "Save.DatabasePath=/home/anne/.local/share/Kilotrak"}));
        QCOMPARE(read[4], "Save.Windows=" + identity.windows);
        QCOMPARE(read.mid(5), QStringList({"Options.Preview=Yes", "Options.Checkall=No", "Options.Compress=Yes"}));
    }

    void identityIsReadWithItsDefaults_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("idsave");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("generation");
        QTest::addColumn<bool>("compressed");
        // The generation is the part of Version before the dot, so 8.14 gives 8.
        QTest::newRow("complete") << QByteArray("[Save]\nFile=auto_bck\nIdsave=05/03/2013 18:07\nVersion=8.14\n"
                                                "[Options]\nCompress=Yes\n")
                                  << "05/03/2013 18:07" << "auto_bck" << "8" << true;
        // An empty file yields the defaults: Idsave None, file backup, generation N, not
        // compressed.
        QTest::newRow("empty file") << QByteArray() << "None" << "backup" << "N" << false;
        // Section and key names match in any case, and blanks around keys and values are trimmed.
        // File=None reads as the default, backup.
        QTest::newRow("File None, key case, blanks")
            << QByteArray("[save]\r\n  IDSAVE = 01/02/2003 04:05 \r\nfile=None\r\nversion=7.1\r\n[OPTIONS]\r\ncompress=No\r\n")
            << "01/02/2003 04:05" << "backup" << "7" << false;
        // A key counts only in its own section, so both keys here are ignored.
        QTest::newRow("keys of another section") << QByteArray("[Options]\nIdsave=01/01/2020 10:00\n[Save]\nCompress=Yes\n")
                                                 << "None" << "backup" << "N" << false;
        // Unlike the names, the Compress value is case-sensitive: only "Yes" means compressed.
        QTest::newRow("compress lower case") << QByteArray("[Options]\nCompress=yes\n") << "None" << "backup" << "N"
                                             << false;
    }

    void identityIsReadWithItsDefaults()
    {
        QFETCH(QByteArray, ini);
        const RestoredIdentity identity = readIdentity(ini);
        QTEST(identity.idsave, "idsave");
        QTEST(identity.file, "file");
        QTEST(QString(identity.generation()), "generation");
        QTEST(identity.compressed(), "compressed");
    }

    void optionsAreTakenOverOnlyForYesAndNo()
    {
        AppSettings s;
        s.preview = true;
        s.checkAll = false;
        s.compress = true;
        // Preview and Checkall take the file's Yes or No, while the "Oui" given for Compress
        // leaves that setting as it was.
        takeOverOptions(readIdentity("[Options]\nPreview=No\nCheckall=Yes\nCompress=Oui\n"), s);
        QCOMPARE(s.preview, false);
        QCOMPARE(s.checkAll, true);
        QCOMPARE(s.compress, true);  // neither "Yes" nor "No": unchanged
    }

    void backupFolderRefusals_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("message");
        QTest::newRow("none") << "" << 24;
        QTest::newRow("blank") << "  " << 24;
        // The database folder is recognised under a trailing slash, a different case or a symbolic
        // link, and all of these give the same refusal.
        QTest::newRow("database folder") << "@db" << 25;
        QTest::newRow("database folder, trailing slash") << "@db/" << 25;
        QTest::newRow("database folder, other case") << "@DB" << 25;
        QTest::newRow("database folder through a link") << "@link" << 25;
        QTest::newRow("missing") << "@missing" << 28;
        // 0 means the folder is accepted.
        QTest::newRow("usable") << "@target/" << 0;
    }

    void backupFolderRefusals()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("db");
        QDir(dir.path()).mkpath("target");
        QFile::link(dir.filePath("db"), dir.filePath("link"));
        // "@" stands for the temporary folder plus a slash, so each row builds a real path inside
        // it.
        folder.replace("@", dir.path() + "/");
        QTEST(backupFolderRefusal(folder, dir.filePath("db")), "message");
    }

    void rotationSlot_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("present");        // slots that exist
        QTest::addColumn<QList<int>>("ageInDays");      // their age (negative: in the future; 999: unreadable)
        QTest::addColumn<int>("slot");
        // Missing slots come first, lowest number first: with N=5 and slots 1, 2 and 4 present,
        // slot 3 is chosen. When all N exist, the oldest is replaced, and 0 means none is older
        // than now.
        QTest::newRow("none yet") << 5 << QList<int>{} << QList<int>{} << 1;
        QTest::newRow("1, 2 and 4 present") << 5 << QList<int>{1, 2, 4} << QList<int>{3, 2, 1} << 3;
        QTest::newRow("1 to 4 present") << 5 << QList<int>{1, 2, 3, 4} << QList<int>{4, 3, 2, 1} << 5;
        // Ages 5, 4, 9, 2 and 1 days: slot 3, nine days old, is the oldest.
        QTest::newRow("all present: the oldest") << 5 << QList<int>{1, 2, 3, 4, 5} << QList<int>{5, 4, 9, 2, 1} << 3;
        // Slots 2 and 3 are both seven days old, and the lower number wins.
        QTest::newRow("all present, a tie keeps the lower") << 3 << QList<int>{1, 2, 3} << QList<int>{2, 7, 7} << 2;
        QTest::newRow("N = 1, empty") << 1 << QList<int>{} << QList<int>{} << 1;
        QTest::newRow("N = 1, replaced each time") << 1 << QList<int>{1} << QList<int>{1} << 1;
        // A slot dated exactly now is not older than now, so no slot qualifies and 0 is returned.
        QTest::newRow("a slot dated now is not older than now") << 1 << QList<int>{1} << QList<int>{0} << 0;
        QTest::newRow("every slot in the future") << 3 << QList<int>{1, 2, 3} << QList<int>{-1, -2, -3} << 0;
        // Slot 1 has no readable date and is skipped. Slot 3, at five days, is older than slot 2
        // at two days.
        QTest::newRow("an unreadable slot is passed over") << 3 << QList<int>{1, 2, 3} << QList<int>{999, 2, 5} << 3;
        // Slot 4 is above N and does not count, so the missing slot 3 is taken.
        QTest::newRow("slot N missing, higher ones present") << 3 << QList<int>{1, 2, 4} << QList<int>{1, 2, 3} << 3;
    }

    void rotationSlot()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, present);
        QFETCH(QList<int>, ageInDays);
        // A fixed now keeps the ages exact. Each present slot is dated now minus its age, and 999
        // becomes an invalid QDateTime.
        const QDateTime now(QDate(2026, 3, 15), QTime(18, 0));
        QMap<int, QDateTime> existing;
        for (int i = 0; i < present.size(); ++i)
            existing.insert(present[i], ageInDays[i] == 999 ? QDateTime() : now.addDays(-ageInDays[i]));
        QTEST(chooseRotationSlot(n, existing, now), "slot");
    }
};

QTEST_GUILESS_MAIN(TestBackupSet)
#include "test_backup_set.moc"
