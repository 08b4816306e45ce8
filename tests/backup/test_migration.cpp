// Migration of the older generations' backups: tables written with pxlib in the shape those
// tables had, migrated from a folder and from an archive; broken sets that leave the logbook
// exactly as it was, with a message naming the file and the row.

#include "backup/backup_messages.h"
#include "backup/migration.h"
#include "core/default_names.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/paradox_writer.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTest>

using namespace kt;

namespace {

// Local shorthand for test::oldBackupRow. brokenSetChangesNothing calls it as ::row because its
// QFETCH declares a local int named row that hides this function.
QVariantList row(const std::vector<test::ParadoxColumn>& columns, const QVariantMap& values)
{
    return test::oldBackupRow(columns, values);
}

// Builds a 16×8 PNG in memory. checkMigrated compares the stored IMAGE byte for byte with a second
// call, so the test relies on two calls giving identical bytes.
QByteArray pngPicture()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Three vehicles: one with every kind of row, one with a picture, one whose name holds a ".".
void writeOldBackup(const QString& folder, const QString& existingCategory)
{
    // The folder is created first because writeParadoxTable only writes the files. In the Type 0
    // row, Type_depense, commentaires1 (CRLF key=value lines), commentaires2, kilometrage2 and
    // date2 are the vehicle's settings; checkMigrated expects PD=6 and PK=1500 as ALERTE_MOIS and
    // ALERTE_KILO, and the oil alert with 10000, 12, 25000 and 2026-06-01. In Type -1 rows,
    // type_huile holds the alert kind: 12.7 is expected back as kind 12. The Type 7 row has no
    // counterpart among the expected records. The last expense uses existingCategory so that no
    // category is added for it.
    QDir().mkpath(folder);
    const auto c = test::oldBackupColumns();
    test::writeParadoxTable(
        folder + "/Clio.db", c,
        {row(c, {{"Type", 0}, {"Type_depense", "AB-123-CD"}, {"kilometrage2", 25000}, {"date2", QDate(2026, 6, 1)},
                 {"commentaires1", "PD=6\r\nPK=1500\r\nAK=1\r\nAD=0\r\nVK=10000\r\nVD=12"},
                 {"commentaires2", "Achetée d'occasion"}}),
         row(c, {{"Type", -1}, {"Commentaires1", "Pneus"}, {"type_huile", 11.0}, {"kilometrage", 20000}}),
         row(c, {{"Type", -1}, {"Commentaires1", "Courroie"}, {"type_huile", 12.7}, {"kilometrage", 90000},
                 {"kilometrage2", 777}}),
         row(c, {{"Type", -1}, {"Commentaires1", "Contrôle technique"}, {"type_huile", 21.0}, {"kilometrage", 30000},
                 {"kilometrage2", 24}, {"date2", QDate(2027, 3, 1)}}),
         row(c, {{"Type", -1}, {"Commentaires1", "Vignette"}, {"type_huile", 22.0}, {"kilometrage", 5}}),
         row(c, {{"Type", 1}, {"kilometrage", 12000}, {"Date", QDate(2026, 2, 3)}, {"Prixlitre_plein", 1.459},
                 {"litres_plein", 40.5}, {"Montant", 59.09}, {"Commentaires1", "Plein à 1,459 €"}}),
         row(c, {{"Type", 2}, {"kilometrage", 15000}, {"Date", QDate(2026, 3, 4)}, {"Montant", 180.0},
                 {"Vidange", true}, {"filtre_huile", true}, {"filtre_gas", false}, {"type_huile", 3.0},
                 {"Commentaires1", QString("Révision ").repeated(30)}}),
         row(c, {{"Type", 3}, {"kilometrage", 15100}, {"Date", QDate(2026, 3, 5)}, {"type_depense", "Garde-meuble"},
                 {"Montant", 8.4}}),
         row(c, {{"Type", 3}, {"kilometrage", 15200}, {"Date", QDate(2026, 3, 6)}, {"type_depense", "Garde-meuble"},
                 {"Montant", 2.1}}),
         row(c, {{"Type", 3}, {"kilometrage", 15300}, {"Date", QDate(2026, 3, 7)},
                 {"type_depense", existingCategory}, {"Montant", 300.0}}),
         row(c, {{"Type", 7}, {"kilometrage", 1}})});
    // A second column layout (argument true), in which Commentaires2 carries the PNG bytes that
    // checkMigrated expects in the IMAGE column. The empty commentaires1 gives an oil alert with
    // no checks set.
    const auto p = test::oldBackupColumns(true);
    test::writeParadoxTable(folder + "/Kangoo.db", p,
                            {row(p, {{"Type", 0}, {"commentaires1", ""}}),
                             row(p, {{"Type", 1}, {"kilometrage", 500}, {"Date", QDate(2025, 1, 2)},
                                     {"Commentaires2", pngPicture()}})});
    // Upper-case extension and a dot in the name: checkMigrated expects a vehicle named "My", so
    // the name stops at the first dot.
    test::writeParadoxTable(folder + "/My.Car.DB", c, {row(c, {{"Type", 1}, {"kilometrage", 42}})});
}

// Contents of the four logbook tables. The defaulted == compares every list, so a single changed
// cell makes two snapshots differ.
struct Counts {
    QList<QStringList> vehicles, records, alerts, categories;
    bool operator==(const Counts&) const = default;
};

// Each query is ordered by CLE, so two snapshots of unchanged tables compare equal row for row.
Counts snapshot(test::TestContext& t)
{
    return {t.rows("SELECT CLE, NOM, IMMATRICULATION, ALERTE_MOIS FROM VEHICULES ORDER BY CLE"),
            t.rows("SELECT CLE, VEHICULE, KILOMETRAGE FROM PLEINS ORDER BY CLE"),
            t.rows("SELECT CLE, NOM, TYPE FROM ALERTES ORDER BY CLE"),
            t.rows("SELECT CLE, DEPENSE FROM DEPENSES ORDER BY CLE")};
}

// The ALERTES row added here is absent from the alerts checkMigrated expects, so a completed
// migration must not keep it. The snapshot comparisons show that a failed or empty migration
// leaves it in place.
void seedCurrent(test::TestContext& t)
{
    test::seedLogbook(t);
    t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE) VALUES ('Assurance', 21, 'Clio')");
}

void checkMigrated(test::TestContext& t, int categoriesBefore)
{
    // Kangoo's empty settings text and My's missing settings row both leave every vehicle column
    // null.
    QCOMPARE(t.rows("SELECT NOM, IMMATRICULATION, ALERTE_MOIS, ALERTE_KILO, COMMENTAIRES FROM VEHICULES ORDER BY CLE"),
             QList<QStringList>({{"Clio", "AB-123-CD", "6", "1500", "Achetée d'occasion"},
                                 {"Kangoo", "<null>", "<null>", "<null>", "<null>"},
                                 {"My", "<null>", "<null>", "<null>", "<null>"}}));
    // The same label that folderIsMigrated and archiveIsMigratedAndNothingLeftBehind pass in the
    // request; the migrated oil-change alerts must carry it as their name.
    const QString oil = oilChangeLabel(false);
    QCOMPARE(t.rows("SELECT VEHICULE, NOM, TYPE, FREQ_KILO, FREQ_MOIS, NEXT_KILOMETRAGE, NEXT_DATE FROM ALERTES"
                    " ORDER BY CLE"),
             QList<QStringList>({{"Clio", oil, "31", "10000", "12", "25000", "2026-06-01"},
                                 {"Clio", "Pneus", "11", "20000", "<null>", "0", "<null>"},
                                 {"Clio", "Courroie", "12", "0", "<null>", "90000", "<null>"},
                                 {"Clio", "Contrôle technique", "21", "<null>", "24", "30000", "2027-03-01"},
                                 {"Clio", "Vignette", "22", "<null>", "0", "5", "<null>"},
                                 // Neither check set: kind 30, kept as it was.
                                 {"Kangoo", oil, "30", "<null>", "<null>", "<null>", "<null>"}}));
    // FLOAT columns hold single precision: read back at the precision written.
    QCOMPARE(t.rows("SELECT VEHICULE, TYPE_PLEIN, KILOMETRAGE, DATE1, CAST(PRIX_LITRE AS NUMERIC(9, 3)),"
                    " CAST(NB_LITRES AS NUMERIC(9, 2)), CAST(MONTANT AS NUMERIC(9, 2)), VIDANGE,"
                    " FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS, TYPE_HUILE, TYPE_DEPENSE FROM PLEINS ORDER BY CLE"),
             QList<QStringList>({
                 {"Clio", "1", "12000", "2026-02-03", "1.459", "40.5", "59.09", "1", "<null>", "<null>", "<null>", "<null>", "<null>"},
                 {"Clio", "2", "15000", "2026-03-04", "<null>", "<null>", "180", "1", "1", "0", "0", "3", "<null>"},
                 {"Clio", "3", "15100", "2026-03-05", "<null>", "<null>", "8.4", "<null>", "<null>", "<null>", "<null>", "<null>", "Garde-meuble"},
                 {"Clio", "3", "15200", "2026-03-06", "<null>", "<null>", "2.1", "<null>", "<null>", "<null>", "<null>", "<null>", "Garde-meuble"},
                 {"Clio", "3", "15300", "2026-03-07", "<null>", "<null>", "300", "<null>", "<null>", "<null>", "<null>", "<null>",
                  defaultCategories(false).first()},
                 {"Kangoo", "1", "500", "2025-01-02", "<null>", "<null>", "<null>", "1", "<null>", "<null>", "<null>", "<null>", "<null>"},
                 {"My", "1", "42", "<null>", "<null>", "<null>", "<null>", "1", "<null>", "<null>", "<null>", "<null>", "<null>"}}));
    // Comments are checked apart from the other columns: the accented fuel comment and the
    // 270-character maintenance comment must come back whole.
    QCOMPARE(t.rows("SELECT COMMENTAIRES FROM PLEINS WHERE KILOMETRAGE IN (12000, 15000) ORDER BY CLE"),
             QList<QStringList>({{"Plein à 1,459 €"}, {QString("Révision ").repeated(30)}}));
    // The picture from Kangoo's Commentaires2 lands in IMAGE unchanged. The count below proves
    // that no other record received one.
    QCOMPARE(t.db->scalar("SELECT IMAGE FROM PLEINS WHERE VEHICULE = 'Kangoo'").toByteArray(), pngPicture());
    QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM PLEINS WHERE IMAGE IS NOT NULL").toInt(), 1);
    // The new category once, the existing one not again.
    QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM DEPENSES").toInt(), categoriesBefore + 1);
    // The two "Garde-meuble" expense rows add that name a single time.
    QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM DEPENSES WHERE DEPENSE = 'Garde-meuble'").toInt(), 1);
}

}  // namespace

class TestMigration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The callback gets each table's file name as it is handled. The return value counts migrated
    // tables: three here.
    void folderIsMigrated()
    {
        test::TestContext t;
        seedCurrent(t);
        // Taken before the migration, because checkMigrated expects exactly one category more
        // afterwards.
        const int categories = t.db->scalar("SELECT COUNT(*) FROM DEPENSES").toInt();
        const QString folder = t.folder() + "/old";
        writeOldBackup(folder, defaultCategories(false).first());
        QStringList shown;
        MigrationRequest request;
        request.folder = folder;
        request.oilChangeLabel = oilChangeLabel(false);
        QCOMPARE(migrateOldBackup(*t.db, request, [&](const QString& file) { shown << file; }), 3);
        QCOMPARE(shown, QStringList({"Clio.db", "Kangoo.db", "My.Car.DB"}));  // directory order
        checkMigrated(t, categories);
        // Migrating must leave the connection usable.
        QVERIFY(t.db->isOpen());
    }

    // zip -j stores the files without their folder and -q silences it. notes.txt goes into the
    // archive too, yet the result is still 3, so non-table files are not counted.
    void archiveIsMigratedAndNothingLeftBehind()
    {
        test::TestContext t;
        seedCurrent(t);
        const int categories = t.db->scalar("SELECT COUNT(*) FROM DEPENSES").toInt();
        const QString tables = t.folder() + "/tables";
        writeOldBackup(tables, defaultCategories(false).first());
        test::writeFile(tables + "/notes.txt", "not a table");
        const QString archive = t.folder() + "/backup.zip";
        int code = -1;
        QStringList arguments{"-j", "-q", archive};
        for (const QString& name : QDir(tables).entryList(QDir::Files))
            arguments << tables + "/" + name;
        const QString out = test::runTool("zip", arguments, &code);
        QVERIFY2(code == 0, qPrintable(out));
        // Removing the source tables means only the archive can supply the data.
        QDir(tables).removeRecursively();
        MigrationRequest request;
        request.compressed = true;
        request.archive = archive;
        request.oilChangeLabel = oilChangeLabel(false);
        // An empty callback is passed here; the migration must work without one.
        QCOMPARE(migrateOldBackup(*t.db, request, {}), 3);
        checkMigrated(t, categories);
        // The tables went to a folder of their own, gone now; nothing beside the database.
        QCOMPARE(QDir(t.settings.databaseFolder).entryList(QDir::Files), QStringList{"Kilotrak.fdb"});
        // No entry whose name contains "Clio" may remain directly in the temp folder after
        // extraction.
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter("Clio"), QStringList());
    }

    void folderWithoutTablesChangesNothing()
    {
        test::TestContext t;
        seedCurrent(t);
        const Counts before = snapshot(t);
        const QString folder = t.folder() + "/old";
        QDir().mkpath(folder);
        // A CRLF settings-style text file and no tables: the result is 0 and the snapshot is
        // unchanged.
        test::writeFile(folder + "/sauve.id", "[Save]\r\nVersion=6.1\r\n");
        MigrationRequest request;
        request.folder = folder;
        QCOMPARE(migrateOldBackup(*t.db, request, {}), 0);
        QVERIFY(snapshot(t) == before);
    }

    void brokenSetChangesNothing_data()
    {
        // fault picks how Zoe.db is broken. row is the 1-based row named in the error, 0 for
        // faults of the whole file. An empty detail is not checked.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("detail");
        QTest::newRow("settings line") << "setting" << int(MigrationError::Kind::Setting) << 2 << "VK=dix mille";
        QTest::newRow("truncated table") << "truncated" << int(MigrationError::Kind::Truncated) << 0 << "";
        QTest::newRow("not a table") << "text" << int(MigrationError::Kind::NotATable) << 0 << "";
        QTest::newRow("text the database cannot hold") << "text encoding" << int(MigrationError::Kind::Text) << 1
                                                       << QString("\u2500\u2502 a DOS table's frame");
    }

    // The last table is the broken one: the others were converted already when it fails.
    void brokenSetChangesNothing()
    {
        // Zoe.db sorts after the three good tables in directory order, so the error comes once
        // they have been converted.
        QFETCH(QString, fault);
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(QString, detail);
        test::TestContext t;
        seedCurrent(t);
        const Counts before = snapshot(t);
        const QString folder = t.folder() + "/old";
        writeOldBackup(folder, "Assurance");
        const QString broken = folder + "/Zoe.db";
        const auto c = test::oldBackupColumns();
        if (fault == "setting") {
            // The bad setting is in the second row, hence row 2. "dix mille" is not a number.
            test::writeParadoxTable(broken, c, {::row(c, {{"Type", 1}, {"kilometrage", 1}}),
                                                ::row(c, {{"Type", 0}, {"commentaires1", "PD=3\r\nVK=dix mille"}})});
        } else if (fault == "truncated") {
            test::writeParadoxTable(broken, c, {::row(c, {{"Type", 1}, {"kilometrage", 1}})});
            QFile file(broken);
            // Cuts the last 100 bytes off a valid one-row table; the error is expected as
            // Truncated, with no row.
            QVERIFY(file.resize(file.size() - 100));
        } else if (fault == "text encoding") {
            // Box drawing of a DOS code page: Windows-1252 has no such characters.
            test::writeParadoxTable(broken, {{"Type", 0x03}, {"Commentaires1", 0x0e, 20}},
                                    {{1, QByteArray("\xc4\xb3 a DOS table's frame")}}, 437);
        } else {
            // Plain text under a .db name is expected to be rejected as NotATable.
            test::writeFile(broken, "Type;kilometrage\r\n1;2000\r\n");
        }
        MigrationRequest request;
        request.folder = folder;
        try {
            migrateOldBackup(*t.db, request, {});
            // Reaching this line means migrateOldBackup returned normally, which is a failure
            // here.
            QFAIL("no error");
        } catch (const MigrationError& e) {
            QCOMPARE(int(e.kind()), kind);
            QCOMPARE(e.file(), QString("Zoe.db"));
            QCOMPARE(e.row(), row);
            if (!detail.isEmpty())
                QCOMPARE(e.detail(), detail);
            // The French message (false) must name the file and say the current database was not
            // changed. "ligne N" is required only when a row is known.
            const QString message = migrationFailedMessage(e, false);
            QVERIFY2(message.contains("Zoe.db") && message.contains("La base actuelle n'a pas été modifiée."),
                     qPrintable(message));
            if (row > 0)
                QVERIFY(message.contains(QString("ligne %1").arg(row)));
        }
        // Checked after the catch: the tables converted before the failure left no trace, and the
        // database stays open.
        QVERIFY(snapshot(t) == before);
        QVERIFY(t.db->isOpen());
    }
};

QTEST_MAIN(TestMigration)
#include "test_migration.moc"
