// The expense windows, entry and editing: the category list, expenses without category or with
// a category deleted since, the checks of OK, hints, the last vehicle, the listed rows, an
// untouched comment and a negative amount.

#include "core/default_names.h"
#include "entries/ui/entry_widgets.h"
#include "entries/ui/form_depense.h"
#include "entries/ui/form_zoom_depense.h"
#include "logbook/list_rows.h"
#include "logbook/logbook_repository.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kt;

namespace {

// Holds the key of the seeded expense row, so that the editing tests can open the window on that
// exact row.
struct Logbook {
    int lavage = 0;  // Clio at 900, "Lavage", "Gare"
};

// Clio's highest reading is a maintenance (2000), above an expense (900) and a fill-up (1500).
Logbook seedClio(test::TestContext& t)
{
    test::LogbookSeed seed(*t.db);
    seed.vehicle("Clio", "Paul");
    seed.vehicle("Zoe");
    // The 'Lavage' category is added to the table before the expense that names it, so that the
    // expense starts with a category that is listed.
    t.db->execute("INSERT INTO DEPENSES (DEPENSE) VALUES ('Lavage')");
    Logbook book;
    seed.fill("Clio", 1500, QDate(2026, 1, 10), 40, 1.5, true);
    // This maintenance at 2000 is Clio's highest reading, so the entry window should propose 2000
    // even though the row is not an expense.
    seed.maintenance("Clio", 2000, QDate(2026, 2, 1), 150, true, "");
    book.lavage = seed.expense("Clio", 900, QDate(2026, 1, 2), 4.5, "Lavage", "Gare");
    return book;
}

struct Window {
    std::unique_ptr<ExpenseDialog> w;
    // With editing set, the key is written into the session before the editing window is built,
    // because that window looks up its row while it is being built. missingRecord expects the
    // not-found message straight after construction.
    Window(test::TestContext& t, bool editing, int key = 0)
    {
        if (editing) {
            t.session.currentRecordKey = key;
            w = std::make_unique<TForm_zoom_depense>(*t.ctx);
        } else {
            w = std::make_unique<TForm_depense>(*t.ctx);
        }
    }
    // Finds a child control of the window by its object name and casts it to T.
    template <typename T = QWidget>
    T* get(const char* name)
    {
        return test::control<T>(*w, name);
    }
    NumberEdit* edit(const char* name) { return get<NumberEdit>(name); }
    QComboBox* categories() { return get<QComboBox>("liste_depense"); }
    QStringList categoryItems()
    {
        return test::comboItems(*categories());
    }
    // Qt emits activated only on a user pick and not on setCurrentIndex, so the signal is emitted
    // by hand to run the window's vehicle-change handling.
    void pick(const QString& vehicle)
    {
        auto* list = get<QComboBox>("liste_vehicule");
        list->setCurrentIndex(list->findText(vehicle));
        Q_EMIT list->activated(list->currentIndex());
    }
};

// Loads every kind of Clio record, formats the rows in the current language and returns the
// description of the row whose record has reading km. It relies on buildListRows giving one row
// per record in the same order, and returns "not listed" when no record has that reading.
QString listedDescription(test::TestContext& t, qint64 km)
{
    const QList<LogbookRecord> records = loadLogbook(*t.db, "Clio", KindFilter::All, 0);
    ListFormat format;
    format.english = t.settings.english;
    const QList<ListRow> rows = buildListRows(records, format);
    for (int i = 0; i < records.size(); ++i)
        if (records[i].odometer == km)
            return rows[i].description;
    return "not listed";
}

}  // namespace

class TestFormDepense : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 'Parking' is added to the table, yet the expected list is the default categories plus only
    // 'Lavage'. So a name already among the defaults must appear once, in table order, with no
    // duplicate.
    void entryOpensWithCategoriesInTableOrder()
    {
        test::TestContext t;
        seedClio(t);
        t.db->execute("INSERT INTO DEPENSES (DEPENSE) VALUES ('Parking')");  // listed once
        t.settings.lastCar = "Clio";
        Window w(t, false);
        QCOMPARE(w.categoryItems(), defaultCategories(false) << "Lavage");
        // -1 means the new expense starts with no category chosen.
        QCOMPARE(w.categories()->currentIndex(), -1);
        // 2000 is the maintenance reading, so the proposed reading is the highest of any record
        // kind, not only of expenses.
        QCOMPARE(w.edit("kilometrage")->text(), QString("2000"));
        QCOMPARE(w.get<QComboBox>("liste_chauffeur")->currentText(), QString("Paul"));
        QCOMPARE(w.w->windowTitle(), QString("Saisie d'une dépense"));
        QCOMPARE(w.get<QLabel>("Label5")->text(), QString("Dépense :"));
        QCOMPARE(w.get<QLabel>("dev1")->text(), QString("€"));
    }

    // The entry window shows no hints even with the help setting on. The editing window shows them
    // only when the setting is on.
    void hints_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("shown");
        QTest::newRow("entry, hints on") << false << true << false;
        QTest::newRow("editing, hints on") << true << true << true;
        QTest::newRow("editing, hints off") << true << false << false;
    }

    void hints()
    {
        QFETCH(bool, editing);
        QFETCH(bool, setting);
        test::TestContext t;
        const Logbook book = seedClio(t);
        t.settings.help = setting;
        Window w(t, editing, book.lavage);
        // QTEST compares the window's kilotrakHintsShown property with the row's "shown" column.
        QTEST(w.w->property("kilotrakHintsShown").toBool(), "shown");
    }

    void pickingAVehicle_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("entry window") << false;
        QTest::newRow("editing window") << true;
    }

    // The last vehicle starts as Zoe. Picking Clio proposes Clio's highest reading (2000) in both
    // windows, but only the editing window stores Clio as the last vehicle.
    void pickingAVehicle()
    {
        QFETCH(bool, editing);
        test::TestContext t;
        const Logbook book = seedClio(t);
        t.settings.lastCar = "Zoe";
        Window w(t, editing, book.lavage);
        w.pick("Clio");
        QCOMPARE(w.edit("kilometrage")->text(), QString("2000"));
        QCOMPARE(t.settings.lastCar, editing ? QString("Clio") : QString("Zoe"));
    }

    // Each row leaves exactly one field empty. The expected message depends on the language and on
    // the distance unit: in French, miles give a different text for an empty reading than
    // kilometres.
    void okChecks_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("message");
        QTest::newRow("fr vehicle") << false << false << "vehicle" << "Le véhicule n'est pas renseigné";
        QTest::newRow("fr km") << false << false << "kilometrage" << "La valeur du compteur n'a pas été renseignée";
        QTest::newRow("fr miles") << false << true << "kilometrage" << "L'odomètre n'a pas été renseigné";
        QTest::newRow("fr amount") << false << false << "montant" << "Le montant n'a pas été renseigné";
        QTest::newRow("en vehicle") << true << false << "vehicle" << "The vehicule is not selected";
        QTest::newRow("en miles") << true << true << "kilometrage" << "Odometer value is null";
        QTest::newRow("en amount") << true << false << "montant" << "Total cost is null";
    }

    void okChecks()
    {
        QFETCH(bool, english);
        QFETCH(bool, miles);
        QFETCH(QString, empty);
        test::ContextOptions options;
        options.english = english;
        test::TestContext t(options);
        t.settings.distanceUnit = miles ? DistanceUnit::Miles : DistanceUnit::Kilometres;
        seedClio(t);
        // An empty last vehicle leaves the vehicle list unselected, which is the "vehicle" case.
        t.settings.lastCar = empty == "vehicle" ? QString() : QString("Clio");
        Window w(t, false);
        w.edit("kilometrage")->setText(empty == "kilometrage" ? "" : "3000");
        w.edit("montant")->setText(empty == "montant" ? "" : "45");
        QSignalSpy finished(w.w.get(), &QDialog::finished);
        // Runs the OK action directly, without a click on the button.
        w.w->LMDShapeButton1Click();
        QFETCH(QString, message);
        QCOMPARE(t.prompts.messages, QStringList{message});
        // 3 is the number of seeded records, so the failed check saved nothing.
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
        QCOMPARE(finished.count(), 0);  // the window stays open
    }

    // "stored" joins TYPE_DEPENSE and COMMENTAIRES with '|', and t.rows shows NULL as "<null>".
    // Without a category the description starts with a space before the bracketed comment, and
    // with neither a category nor a comment it is empty.
    void savedAndListed_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QString>("category");  // chosen in the list; empty: none
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("description");
        QTest::newRow("category and comment") << false << "Parking" << "Gare de Lyon" << "Parking|Gare de Lyon"
                                              << "Dépense : Parking (Gare de Lyon)";
        QTest::newRow("no category, comment") << false << "" << "Gare" << "<null>|Gare" << " (Gare)";
        QTest::newRow("no category, no comment") << false << "" << "" << "<null>|" << "";
        QTest::newRow("empty category table") << true << "" << "Ticket" << "<null>|Ticket" << " (Ticket)";
    }

    void savedAndListed()
    {
        QFETCH(bool, emptyTable);
        QFETCH(QString, category);
        QFETCH(QString, comment);
        test::TestContext t;
        seedClio(t);
        if (emptyTable)
            t.db->execute("DELETE FROM DEPENSES");
        t.settings.lastCar = "Clio";
        Window w(t, false);
        // The list is filled from the DEPENSES table, so emptying the table leaves the list empty
        // while saving still works.
        QCOMPARE(w.categoryItems().isEmpty(), emptyTable);
        if (!category.isEmpty())
            QVERIFY(selectPickItem(*w.categories(), category));
        w.get<QPlainTextEdit>("comment1")->setPlainText(comment);
        w.edit("kilometrage")->setText("2100");
        // The amount is typed with a decimal comma, and 12.5 is what gets stored.
        w.edit("montant")->setText("12,5");
        w.w->LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        // An expense is stored as TYPE_PLEIN 3, and every fill-up and maintenance column stays
        // NULL.
        QCOMPARE(t.rows("SELECT TYPE_PLEIN, VEHICULE, MONTANT, NB_LITRES, PRIX_LITRE, VIDANGE, TYPE_HUILE, FILTRE_HUILE,"
                        " TYPE_PARCOURS FROM PLEINS WHERE KILOMETRAGE=2100"),
                 (QList<QStringList>{{"3", "Clio", "12.5", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>"}}));
        QTEST(t.rows("SELECT TYPE_DEPENSE, COMMENTAIRES FROM PLEINS WHERE KILOMETRAGE=2100").first().join('|'), "stored");
        QTEST(listedDescription(t, 2100), "description");
    }

    // The stored category 'Lavage' is deleted from the table before its expense is opened for
    // editing.
    void deletedCategoryKeepsItsText()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        t.db->execute("DELETE FROM DEPENSES WHERE DEPENSE='Lavage'");
        {
            Window w(t, true, book.lavage);
            QVERIFY(!w.categoryItems().contains("Lavage"));
            QCOMPARE(w.categories()->currentIndex(), -1);
            QCOMPARE(w.get<QPlainTextEdit>("comment1")->toPlainText(), QString("Gare"));
            w.edit("montant")->setText("5");
            w.w->LMDShapeButton1Click();
            // Only the amount changes. The stored category text is written back as it was,
            // although it is no longer in the list and nothing is selected.
            QCOMPARE(w.w->result(), int(QDialog::Accepted));
        }
        QCOMPARE(t.rows("SELECT TYPE_DEPENSE, MONTANT FROM PLEINS WHERE CLE=?", {book.lavage}),
                 (QList<QStringList>{{"Lavage", "5"}}));
        // The list still shows the deleted category, because the text is read from the record
        // itself.
        QCOMPARE(listedDescription(t, 900), QString("Dépense : Lavage (Gare)"));
        // Choosing a listed category replaces it.
        Window w(t, true, book.lavage);
        QVERIFY(selectPickItem(*w.categories(), QString::fromUtf8("Péage")));
        w.w->LMDShapeButton1Click();
        QCOMPARE(t.rows("SELECT TYPE_DEPENSE FROM PLEINS WHERE CLE=?", {book.lavage}),
                 (QList<QStringList>{{QString::fromUtf8("Péage")}}));
    }

    // The stored comment holds CRLF and a non-breaking space. When the memo is left untouched,
    // these characters are saved back exactly as they were.
    void editingKeepsAnUntouchedComment()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        t.db->execute("UPDATE PLEINS SET COMMENTAIRES=? WHERE CLE=?", {"Gare\r\nQuai\u00a02", book.lavage});
        Window w(t, true, book.lavage);
        w.edit("montant")->setText("6");
        w.w->LMDShapeButton1Click();
        QCOMPARE(t.rows("SELECT MONTANT, COMMENTAIRES FROM PLEINS WHERE CLE=?", {book.lavage}),
                 (QList<QStringList>{{"6", "Gare\r\nQuai\u00a02"}}));
    }

    // The amount is typed key by key so that it goes through the edit's input checks. The minus
    // sign is accepted, and the decimal comma is stored as -4.5.
    void negativeAmountIsARefund()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(t, false);
        w.edit("kilometrage")->setText("2100");
        QTest::keyClicks(w.edit("montant"), "-4,5");
        QCOMPARE(w.edit("montant")->text(), QString("-4,5"));
        w.w->LMDShapeButton1Click();
        QCOMPARE(t.rows("SELECT MONTANT FROM PLEINS WHERE KILOMETRAGE=2100"),
                 (QList<QStringList>{{"-4.5"}}));
    }

    // Key 999 matches no row. The window reports this while it is being built, keeps its editing
    // title, and OK closes it as Rejected without adding a record.
    void missingRecord()
    {
        test::TestContext t;
        seedClio(t);
        Window w(t, true, 999);
        QCOMPARE(t.prompts.messages, QStringList{"Impossible de trouver cet enregistrement"});
        QCOMPARE(w.w->windowTitle(), QString("Visualisation d'une dépense"));
        QSignalSpy finished(w.w.get(), &QDialog::finished);
        w.w->LMDShapeButton1Click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
    }
};

QTEST_MAIN(TestFormDepense)
#include "test_form_depense.moc"
