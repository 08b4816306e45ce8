// The logbook database: creation, schema as the engine sees it, keys, text, seeding, failures.

#include "core/default_names.h"
#include "tests/support/fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace kt;

namespace {

// Hashes the whole file with SHA-256, or returns an empty array if it cannot be opened. Used to
// prove a failed open leaves the file's bytes alone.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schemaAsIsqlSeesIt()
    {
        test::TestContext t;
        const QString file = t.db->fileName();
        QVERIFY(file.endsWith("/data/Kilotrak.fdb"));
        t.db->closeTables();  // the embedded engine holds the file while attached

        const QString out = test::runIsql(file,
            "SHOW TABLES;\nSHOW GENERATORS;\nSHOW TRIGGERS;\nSHOW TABLE PLEINS;\nSHOW TABLE VEHICULES;\n"
            "SHOW TABLE ALERTES;\nSHOW TABLE DEPENSES;\n"
            "SELECT MON$PAGE_SIZE, MON$SQL_DIALECT FROM MON$DATABASE;\n");
        // Each table needs its GEN_<table>_ID generator and <table>_BI trigger in isql's listing.
        for (const char* name : {"ALERTES", "DEPENSES", "PLEINS", "VEHICULES"}) {
            QVERIFY2(out.contains(QString("GEN_%1_ID").arg(name)), qPrintable(out));
            QVERIFY2(out.contains(QString("%1_BI").arg(name)), qPrintable(out));
        }
        // The padding reproduces the spacing isql prints, so each entry checks both a column's
        // name and its type.
        const QStringList columns{
            "VEHICULE                        VARCHAR(50)", "KILOMETRAGE                     INTEGER",
            "NB_LITRES                       FLOAT", "VIDANGE                         SMALLINT",
            "DATE1                           DATE", "COMMENTAIRES                    BLOB segment 80, subtype TEXT",
            "IMAGE                           BLOB segment 80, subtype BINARY", "ALERTE_KILO                     INTEGER",
            "NEXT_DATE                       DATE", "DEPENSE                         VARCHAR(50)"};
        for (const QString& column : columns)
            QVERIFY2(out.contains(column), qPrintable(column + "\n" + out));
        // Page size 4096 followed by SQL dialect 3, in the order the MON$DATABASE query selects
        // them.
        QVERIFY2(out.contains(QRegularExpression("4096\\s+3")), qPrintable(out));

        // Reopened, because the column counts are read through this connection from the system
        // table RDB$RELATION_FIELDS.
        t.db->openTables();
        const auto columnsOf = [&](const QString& table) {
            return t.rows("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?", {table})
                .first().first().toInt();
        };
        QCOMPARE(columnsOf("PLEINS"), 19);
        QCOMPARE(columnsOf("VEHICULES"), 7);
        QCOMPARE(columnsOf("DEPENSES"), 2);
        QCOMPARE(columnsOf("ALERTES"), 8);
    }

    // A null key and a key of 0 both receive generator values (1, then 2), while the explicit 500
    // is kept. Ordering by NOM lines the three rows up with the expected list.
    void keysFromGenerators()
    {
        test::TestContext t;
        t.db->execute("INSERT INTO VEHICULES (CLE, NOM) VALUES (?, ?)", {QVariant(), "A"});
        t.db->execute("INSERT INTO VEHICULES (CLE, NOM) VALUES (?, ?)", {0, "B"});
        t.db->execute("INSERT INTO VEHICULES (CLE, NOM) VALUES (?, ?)", {500, "C"});
        QCOMPARE(t.rows("SELECT CLE, NOM FROM VEHICULES ORDER BY NOM"),
                 (QList<QStringList>{{"1", "A"}, {"2", "B"}, {"500", "C"}}));
    }

    void windows1252Text()
    {
        test::TestContext t;
        // Every character in these two strings, accents, €, ’, “ ”, –, ½, Œ, Š and ™ included, has
        // a Windows-1252 byte, so both must round-trip unchanged.
        const QString name = QStringLiteral("Citroën Coupé €");
        const QString comment = QStringLiteral("Œuvre d’art : “révision” – 150 € ½ plein, Škoda™");
        t.db->execute("INSERT INTO VEHICULES (NOM, COMMENTAIRES) VALUES (?, ?)", {name, comment});
        QCOMPARE(t.rows("SELECT NOM, COMMENTAIRES FROM VEHICULES"), (QList<QStringList>{{name, comment}}));

        // Greek and emoji have no byte: refused, naming them, and nothing is stored.
        try {
            t.db->execute("INSERT INTO VEHICULES (NOM) VALUES (?)", {QStringLiteral("Ωmega 🚗")});
            QFAIL("stored");
        } catch (const fb::TextEncodingError& e) {
            // The error message ends with the characters that cannot be stored, separated by a
            // space.
            QVERIFY2(e.message().endsWith(QStringLiteral("Ω 🚗")), qPrintable(e.message()));
        }
        // Still one row: the refused insert stored nothing.
        QCOMPARE(t.rows("SELECT COUNT(*) FROM VEHICULES").first().first(), QString("1"));

        // Another program reading the file finds the bytes of Windows-1252 ...
        t.db->closeTables();
        const QByteArray out =
            test::runIsql(t.db->fileName(), "SELECT NOM || '|' || COMMENTAIRES FROM VEHICULES;\n").toLatin1();
        QVERIFY2(out.contains("Citro\xebn Coup\xe9 \x80|\x8cuvre d\x92" "art : \x93r\xe9vision\x94 \x96 150 \x80 \xbd plein, \x8akoda\x99"),
                 out.constData());

        // ... and what the older program wrote that way reads as its letters (given as hex:
        // isql-fb drops bytes 0x80-0x9F from the text it reads).
        test::runIsql(t.db->fileName(), "INSERT INTO VEHICULES (NOM) VALUES (x'9C9F20848597');\nCOMMIT;\n");
        t.db->openTables();
        // Excludes the first vehicle, leaving only the row isql inserted from raw bytes.
        QCOMPARE(t.rows("SELECT NOM FROM VEHICULES WHERE NOM <> ?", {name}), (QList<QStringList>{{"œŸ „…—"}}));
    }

    void seeding_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("French") << false;
        QTest::newRow("English") << true;
    }

    void seeding()
    {
        QFETCH(bool, english);
        test::ContextOptions options;
        options.english = english;
        test::TestContext t(options);
        QStringList names;
        for (const QStringList& row : t.rows("SELECT DEPENSE FROM DEPENSES ORDER BY CLE"))
            names << row.first();
        QCOMPARE(names, defaultCategories(english));
        // Sixteen defaults in that language; the fourth is the toll category in each language.
        QCOMPARE(names.size(), 16);
        QCOMPARE(names.at(3), english ? QString("Toll") : QString("Péage"));

        // One row left: no seeding at the next start; none left: seeded again.
        t.db->execute("DELETE FROM DEPENSES WHERE DEPENSE <> ?", {names.first()});
        t.db->seedCategories(english);
        QCOMPARE(t.rows("SELECT COUNT(*) FROM DEPENSES").first().first(), QString("1"));
        t.db->execute("DELETE FROM DEPENSES");
        // Closed with DEPENSES empty. A fresh module on the same folder, opened in the other
        // language, must seed all sixteen defaults in that language.
        t.db->closeTables();
        TDataModule1 again(t.settings.databaseFolder);
        QVERIFY(again.openOrCreate(t.prompts, !english));
        QCOMPARE(again.scalar("SELECT COUNT(*) FROM DEPENSES").toInt(), 16);
        QCOMPARE(again.scalar("SELECT DEPENSE FROM DEPENSES WHERE CLE = (SELECT MIN(CLE) FROM DEPENSES)").toString(),
                 defaultCategories(!english).first());
    }

    void changesSurviveWithoutClosing()
    {
        test::TestContext t;
        t.db->execute("INSERT INTO VEHICULES (NOM) VALUES (?)", {"Clio"});
        // A second connection in the same process sees the row at once: it was committed.
        TDataModule1 other(t.settings.databaseFolder);
        // Opened while the first connection is still open.
        other.openTables();
        QCOMPARE(other.scalar("SELECT NOM FROM VEHICULES").toString(), QString("Clio"));
    }

    // The engine reads "a:b" as a host and a path: such a folder still holds a local logbook.
    void folderWithColon()
    {
        test::ContextOptions options;
        // The context must not open its own logbook; this test opens one in the colon folder.
        options.openDatabase = false;
        test::TestContext t(options);
        const QString folder = t.folder() + "/Logbook 12:30:00";
        QVERIFY(QDir().mkpath(folder));
        // Lists ".kilotrak-*" entries, hidden ones included, in the temp folder and the test
        // folder. None may remain after closing or after the module is destroyed.
        const auto leftovers = [&] {
            return QDir(QDir::tempPath()).entryList({".kilotrak-*"}, QDir::AllEntries | QDir::Hidden)
                   + QDir(t.folder()).entryList({".kilotrak-*"}, QDir::AllEntries | QDir::Hidden);
        };
        {
            TDataModule1 db(folder);
            QVERIFY(db.openOrCreate(t.prompts, false));
            QVERIFY(t.prompts.messages.isEmpty());
            QVERIFY(QFileInfo(folder + "/Kilotrak.fdb").isFile());
            db.execute("INSERT INTO VEHICULES (NOM) VALUES (?)", {"Clio"});
            db.closeTables();
            QCOMPARE(leftovers(), QStringList());
            db.openTables();
            QCOMPARE(db.scalar("SELECT NOM FROM VEHICULES").toString(), QString("Clio"));
        }
        QCOMPARE(leftovers(), QStringList());
        // Only the database file remains in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Kilotrak.fdb"});
        // The rows are in that very file: another program reads them there (from a copy with a
        // plain name, since it cannot open such a path either).
        QVERIFY(QFile::copy(folder + "/Kilotrak.fdb", t.folder() + "/copy.fdb"));
        QVERIFY(test::runIsql(t.folder() + "/copy.fdb", "SELECT NOM FROM VEHICULES;\n").contains("Clio"));
    }

    // The second statement names a missing table. The whole transaction must throw
    // fb::DatabaseError and roll back the first insert too.
    void transactionIsAllOrNothing()
    {
        test::TestContext t;
        QVERIFY_THROWS_EXCEPTION(fb::DatabaseError, t.db->transaction([](WriteTransaction& tx) {
            tx.execute("INSERT INTO VEHICULES (NOM) VALUES (?)", {"Clio"});
            tx.execute("INSERT INTO NOWHERE (NOM) VALUES (?)", {"x"});
        }));
        QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM VEHICULES").toInt(), 0);
    }

    void unopenableFileShowsMessage50_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("message");
        QTest::newRow("French") << false << "Problème lors de la création à la base";
        QTest::newRow("English") << true << "Database creation failure";
    }

    void unopenableFileShowsMessage50()
    {
        QFETCH(bool, english);
        QFETCH(QString, message);
        test::ContextOptions options;
        options.openDatabase = false;
        test::TestContext t(options);
        const QString file = t.db->fileName();
        QFile corrupt(file);
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        QByteArray junk;
        // Overwrites the file with 20000 bytes that are not a database, so opening it must fail.
        for (int i = 0; i < 20000; ++i)
            junk.append(char(i * 7 % 251));
        corrupt.write(junk);
        corrupt.close();
        const QByteArray before = fileHash(file);

        // Fails with one message in the chosen language, and the module stays closed.
        QVERIFY(!t.db->openOrCreate(t.prompts, english));
        QCOMPARE(t.prompts.messages, QStringList{message});
        QVERIFY(!t.db->isOpen());
        // Same hash and size: the failed open neither rewrote nor recreated the file.
        QCOMPARE(fileHash(file), before);
        QCOMPARE(QFileInfo(file).size(), qint64(junk.size()));
    }

    void uncreatableFileShowsMessage50()
    {
        test::ContextOptions options;
        options.openDatabase = false;
        test::TestContext t(options);
        // The parent folders do not exist, and openOrCreate is expected to fail rather than create
        // them.
        TDataModule1 db(t.folder() + "/no/such/folder");
        QVERIFY(!db.openOrCreate(t.prompts, false));
        QCOMPARE(t.prompts.messages, QStringList{"Problème lors de la création à la base"});
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
