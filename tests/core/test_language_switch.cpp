// Translating the names the program wrote in one language, and recording the choice.

#include "core/default_names.h"
#include "core/language_switch.h"
#include "core/settings_store.h"
#include "tests/support/fixture.h"

#include <QTest>

using namespace kt;

namespace {

// First column of every row returned by sql, in the query's order.
QStringList column(test::TestContext& t, const QString& sql)
{
    QStringList values;
    for (const QStringList& row : t.rows(sql))
        values << row.first();
    return values;
}

// The default categories plus the user's variants, three alerts and an expense record.
void addUserRows(test::TestContext& t)
{
    // A padded and a lower-case copy of a default, a user's own name, and one spelled like the
    // English oil label. The alerts and the record then test names shared across tables.
    for (const char* name : {" Assurance ", "assurance", "Ma catégorie", "Change oil"})
        t.db->execute("INSERT INTO DEPENSES (DEPENSE) VALUES (?)", {QString::fromUtf8(name)});
    for (const char* name : {"Vidange à effectuer", "Péage", "Courroie"})
        t.db->execute("INSERT INTO ALERTES (NOM, TYPE, VEHICULE) VALUES (?, 1, 'Clio')", {QString::fromUtf8(name)});
    t.db->execute("INSERT INTO PLEINS (VEHICULE, TYPE_PLEIN, TYPE_DEPENSE) VALUES ('Clio', 3, ?)",
                  {QString::fromUtf8("Péage")});
}

}  // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedNamesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("backToFrench");
        // Columns: the stored name, its value after switching to English, and its value after
        // switching back to French.
        QTest::newRow("default category") << "DEPENSES" << "Péage" << "Toll" << "Péage";
        QTest::newRow("last default") << "DEPENSES" << "Divers" << "General expense" << "Divers";
        // The padded name is trimmed when it is translated.
        QTest::newRow("padded") << "DEPENSES" << " Assurance " << "Insurance" << "Assurance";
        // Matching is case-sensitive: the lower-case variant is never translated.
        QTest::newRow("lower case") << "DEPENSES" << "assurance" << "assurance" << "assurance";
        QTest::newRow("user's category") << "DEPENSES" << "Ma catégorie" << "Ma catégorie" << "Ma catégorie";
        // A category spelled like the English oil label stays as it is in English, but switching
        // back to French turns it into the French oil label.
        QTest::newRow("category named like the oil label")
            << "DEPENSES" << "Change oil" << "Change oil" << "Vidange à effectuer";
        QTest::newRow("oil-change alert") << "ALERTES" << "Vidange à effectuer" << "Change oil" << "Vidange à effectuer";
        QTest::newRow("alert named like a category") << "ALERTES" << "Péage" << "Toll" << "Péage";
        QTest::newRow("user's alert") << "ALERTES" << "Courroie" << "Courroie" << "Courroie";
    }
    void storedNamesFollowTheLanguage()
    {
        QFETCH(QString, table);
        QFETCH(QString, original);
        QFETCH(QString, english);
        QFETCH(QString, backToFrench);
        test::TestContext t;
        addUserRows(t);
        const QString nameColumn = table == "DEPENSES" ? "DEPENSE" : "NOM";
        const QString sql = QString("SELECT %1 FROM %2 WHERE CLE = ?").arg(nameColumn, table);
        // The lowest key holding the original name, followed through both translations. For
        // "Péage" this is the seeded default, which comes before the user rows.
        const QVariant key =
            t.db->scalar(QString("SELECT MIN(CLE) FROM %2 WHERE %1 = ?").arg(nameColumn, table), {original});
        QVERIFY(key.isValid() && !key.isNull());

        translateStoredNames(*t.db, true);
        QCOMPARE(t.db->scalar(sql, {key}).toString(), english);
        translateStoredNames(*t.db, false);
        QCOMPARE(t.db->scalar(sql, {key}).toString(), backToFrench);
    }

    void everyRowIsTranslatedAndRecordsKeepTheirCategory()
    {
        test::TestContext t;
        addUserRows(t);
        translateStoredNames(*t.db, true);
        const QStringList categories = column(t, "SELECT DEPENSE FROM DEPENSES ORDER BY CLE");
        // The first sixteen categories become the English defaults.
        QCOMPARE(categories.mid(0, 16), defaultCategories(true));
        // The record's TYPE_DEPENSE is left in French and only DEPENSES rows are renamed, so the
        // record no longer matches a category by name.
        QCOMPARE(column(t, "SELECT TYPE_DEPENSE FROM PLEINS"), QStringList{QString::fromUtf8("Péage")});
        // 16 defaults plus the 4 user rows: translating merges or deletes none, the two Assurance
        // variants included.
        QCOMPARE(t.db->scalar("SELECT COUNT(*) FROM DEPENSES").toInt(), 20);
    }

    void choiceIsRecordedAndListLayoutsDropped()
    {
        test::TestContext t({.openDatabase = false});
        t.store->writeString("Grid/List_book", "0", "Chauffeur,100");
        t.store->writeString("Grid/List_driver", "0", "Nom,80");
        // Writes "English" or "Francais" under Options/Language and removes the Grid key along
        // with its subkeys.
        recordLanguageChoice(*t.store, true);
        QCOMPARE(t.store->readString("Options", "Language").value_or(QString()), QString("English"));
        QVERIFY(!t.store->keyExists("Grid"));
        QVERIFY(!t.store->keyExists("Grid/List_book"));
        recordLanguageChoice(*t.store, false);
        QCOMPARE(t.store->readString("Options", "Language").value_or(QString()), QString("Francais"));
    }
};

QTEST_GUILESS_MAIN(TestLanguageSwitch)
#include "test_language_switch.moc"
