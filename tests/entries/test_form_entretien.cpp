// The maintenance windows, entry and editing: what a vehicle pick proposes and who changes the
// last vehicle, the checks of OK, the oil kind and filters as stored and as listed afterwards,
// the comment kept as stored unless edited, Tab in the memo and a negative amount.

#include "entries/ui/entry_widgets.h"
#include "entries/ui/form_entretien.h"
#include "entries/ui/form_zoom_entretien.h"
#include "entries/ui/picture_panel.h"
#include "logbook/list_rows.h"
#include "logbook/logbook_repository.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kt;

namespace {

// Holds the key of the seeded maintenance row that the editing tests open.
struct Logbook {
    int maintenance = 0;  // Clio at 1800, no oil change, "Pneus"
};

// Clio's highest reading is an expense (2500), above a maintenance (1800) and a fill-up (1000).
Logbook seedClio(test::TestContext& t)
{
    test::LogbookSeed seed(*t.db);
    seed.vehicle("Clio", "Paul");
    seed.vehicle("Zoe");
    Logbook book;
    seed.fill("Clio", 1000, QDate(2026, 1, 10), 40, 1.5, true, "", "Total Lyon");
    // This maintenance has no oil change and the comment "Pneus". Its reading (1800) is below the
    // expense reading.
    book.maintenance = seed.maintenance("Clio", 1800, QDate(2026, 2, 1), 150, false, "Pneus");
    // The expense at 2500 is Clio's highest reading. This makes a maintenance entry propose a
    // reading taken from a record of another kind.
    seed.expense("Clio", 2500, QDate(2026, 2, 20), 8.4, QString::fromUtf8("Péage"));
    return book;
}

struct Window {
    std::unique_ptr<MaintenanceDialog> w;
    // editing: the window of the row whose key is handed over, as the logbook list does it.
    Window(test::TestContext& t, bool editing, int key = 0)
    {
        // The key must be in the session before the editing window is built, because the window
        // loads its row during construction.
        if (editing) {
            t.session.currentRecordKey = key;
            w = std::make_unique<TForm_zoom_entretien>(*t.ctx);
        } else {
            w = std::make_unique<TForm_entretien>(*t.ctx);
        }
    }
    template <typename T = QWidget>
    T* get(const char* name)
    {
        return test::control<T>(*w, name);
    }
    NumberEdit* edit(const char* name) { return get<NumberEdit>(name); }
    QCheckBox* box(const char* name) { return get<QCheckBox>(name); }
    RadioGroup* oilKind() { return get<RadioGroup>("type_huile"); }
    // setCurrentIndex does not emit activated, so the test emits it to trigger the window's
    // vehicle handling, as a user pick would.
    void pick(const QString& vehicle)
    {
        auto* list = get<QComboBox>("liste_vehicule");
        list->setCurrentIndex(list->findText(vehicle));
        Q_EMIT list->activated(list->currentIndex());
    }
};

// Returns the chosen columns of the matching row joined with '|'. When zero rows or several rows
// match, it returns "N rows" instead, so a comparison fails with a readable value. NULL shows as
// "<null>".
QString maintenanceColumns(test::TestContext& t, const QString& where)
{
    const QList<QStringList> rows = t.rows("SELECT TYPE_PLEIN, VEHICULE, KILOMETRAGE, DATE1, MONTANT, VIDANGE, TYPE_HUILE,"
                                           " FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS, NB_LITRES, PRIX_LITRE, TYPE_DEPENSE,"
                                           " TYPE_PARCOURS, CHAUFFEUR, LIEU, COMMENTAIRES FROM PLEINS WHERE "
                                           + where);
    return rows.size() == 1 ? rows.first().join('|') : QString("%1 rows").arg(rows.size());
}

// The description the logbook list shows for the record at reading km of Clio.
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

class TestFormEntretien : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The captions and labels depend on the language and on whether the window is for entry or
    // editing. In French, the fuel-filter box reads differently in the two windows, and miles
    // change the reading label.
    void texts_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fuelFilter");
        QTest::addColumn<QString>("odometer");
        QTest::newRow("fr entry") << false << false << false << "Saisie d'un nouvel entretien"
                                  << "Changement Filtre Carburant" << "Kilométrage :";
        QTest::newRow("fr editing, miles") << false << true << true << "Visualisation d'un entretien"
                                           << "Changement Filtre Essence/Gas-oil" << "Odomètre :";
        QTest::newRow("en entry") << true << false << false << "New maintenance" << "Fuel filter changed"
                                  << "Odometer :";
        QTest::newRow("en editing") << true << true << false << "Edit a maintenance" << "Fuel filter changed"
                                    << "Odometer :";
    }

    void texts()
    {
        QFETCH(bool, english);
        QFETCH(bool, editing);
        QFETCH(bool, miles);
        test::ContextOptions options;
        options.english = english;
        test::TestContext t(options);
        t.settings.distanceUnit = miles ? DistanceUnit::Miles : DistanceUnit::Kilometres;
        const Logbook book = seedClio(t);
        Window w(t, editing, book.maintenance);
        QTEST(w.w->windowTitle(), "caption");
        QTEST(w.box("filtre_gasoil")->text(), "fuelFilter");
        QTEST(w.get<QLabel>("Label2")->text(), "odometer");
        // The third button of the oil-kind group (index 2) is mineral oil in both languages.
        QCOMPARE(w.oilKind()->findChildren<QAbstractButton*>().at(2)->text(),
                 english ? QString("Mineral") : QString("Minérale"));
    }

    // The proposed reading is 2500, from the expense, not 1800 from the last maintenance, so the
    // highest reading of any kind wins.
    void entryProposesTheHighestReadingOfAnyKind()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(t, false);
        QCOMPARE(w.edit("kilometrage")->text(), QString("2500"));
        QCOMPARE(w.get<QComboBox>("liste_chauffeur")->currentText(), QString("Paul"));
        QCOMPARE(w.get<QDateEdit>("date_plein")->date(), QDate(2026, 3, 15));
        // A new entry starts on the first oil kind with the group enabled, although the oil-change
        // box is unticked.
        QCOMPARE(w.oilKind()->itemIndex(), 0);
        QVERIFY(w.oilKind()->isEnabled());
        QVERIFY(!w.box("vidange")->isChecked());
        QCOMPARE(w.get<QLabel>("dev1")->text(), QString("€"));
        // This window has no route-type list at all.
        QVERIFY(!w.w->findChild<QComboBox*>("liste_parcours"));
    }

    void pickingAVehicle_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("entry window") << false;
        QTest::newRow("editing window") << true;
    }

    // The reading and the driver are changed by hand first, to show that a pick overwrites them
    // with the vehicle's values. 'Ancienne' is a last vehicle that is not in the list.
    void pickingAVehicle()
    {
        QFETCH(bool, editing);
        test::TestContext t;
        const Logbook book = seedClio(t);
        t.settings.lastCar = "Ancienne";
        Window w(t, editing, book.maintenance);
        w.edit("kilometrage")->setText("10");
        w.get<QComboBox>("liste_chauffeur")->setEditText("");
        w.pick("Clio");
        QCOMPARE(w.edit("kilometrage")->text(), QString("2500"));
        QCOMPARE(w.get<QComboBox>("liste_chauffeur")->currentText(), QString("Paul"));
        // Only the editing window's pick makes the vehicle the last one.
        QCOMPARE(t.settings.lastCar, editing ? QString("Clio") : QString("Ancienne"));
        // A vehicle without any record proposes nothing.
        w.pick("Zoe");
        QCOMPARE(w.edit("kilometrage")->text(), QString("2500"));
        QCOMPARE(w.w->rowVehicle(), QString("Zoe"));
        QCOMPARE(t.settings.lastCar, editing ? QString("Zoe") : QString("Ancienne"));
    }

    // In English the empty-reading message is the same for kilometres and miles. In French the
    // miles text differs.
    void okChecks_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("message");
        QTest::newRow("fr vehicle") << false << false << false << "vehicle" << "Le véhicule n'est pas renseigné";
        QTest::newRow("fr km") << false << false << false << "kilometrage"
                               << "La valeur du compteur n'a pas été renseignée";
        QTest::newRow("fr miles") << false << false << true << "kilometrage" << "L'odomètre n'a pas été renseigné";
        QTest::newRow("fr amount") << false << false << false << "montant" << "Le montant n'a pas été renseigné";
        QTest::newRow("en vehicle") << false << true << false << "vehicle" << "The vehicule is not selected";
        QTest::newRow("en km") << false << true << false << "kilometrage" << "Odometer value is null";
        QTest::newRow("en miles") << false << true << true << "kilometrage" << "Odometer value is null";
        QTest::newRow("en amount") << false << true << false << "montant" << "Total cost is null";
        QTest::newRow("editing, fr miles") << true << false << true << "kilometrage"
                                           << "L'odomètre n'a pas été renseigné";
        QTest::newRow("editing, en amount") << true << true << false << "montant" << "Total cost is null";
    }

    void okChecks()
    {
        QFETCH(bool, editing);
        QFETCH(bool, english);
        QFETCH(bool, miles);
        QFETCH(QString, empty);
        test::ContextOptions options;
        options.english = english;
        test::TestContext t(options);
        t.settings.distanceUnit = miles ? DistanceUnit::Miles : DistanceUnit::Kilometres;
        const Logbook book = seedClio(t);
        t.settings.lastCar = empty == "vehicle" ? QString() : QString("Clio");
        // The maintenance row is read before OK so that the editing rows can prove a refused OK
        // overwrote nothing. With TYPE_PLEIN=2 exactly one row matches.
        const QString before = maintenanceColumns(t, "TYPE_PLEIN=2");
        Window w(t, editing, book.maintenance);
        w.edit("kilometrage")->setText(empty == "kilometrage" ? "" : "3000");
        w.edit("montant")->setText(empty == "montant" ? "" : "45");
        QSignalSpy finished(w.w.get(), &QDialog::finished);
        w.w->LMDShapeButton1Click();
        QFETCH(QString, message);
        QCOMPARE(t.prompts.messages, QStringList{message});
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
        QCOMPARE(maintenanceColumns(t, "TYPE_PLEIN=2"), before);
        QCOMPARE(finished.count(), 0);  // the window stays open
        // The values stay for the user to complete.
        QCOMPARE(w.edit("kilometrage")->text(), empty == "kilometrage" ? QString() : QString("3000"));
    }

    // An amount of zero passes the amount check, which rejects only an empty field. No oil change
    // and no filter is needed either.
    void nothingTickedAndAZeroAmountIsAccepted()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(t, false);
        w.edit("kilometrage")->setText("2600");
        w.edit("montant")->setText("0");
        w.get<QComboBox>("liste_lieu")->setEditText("Garage Martin");
        w.w->LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        QCOMPARE(w.w->result(), int(QDialog::Accepted));
        // The comment of a new row is an empty text, not a missing one.
        QCOMPARE(maintenanceColumns(t, "KILOMETRAGE=2600"),
                 QString("2|Clio|2600|2026-03-15|0|0|0|0|0|0|<null>|<null>|<null>|<null>|Paul|Garage Martin|"));
    }

    // Ticking the oil-change box enables the kind group and unticking it disables the group. The
    // kind chosen in between (2) is still saved, with VIDANGE 0.
    void oilKindStoredWhateverTheOilBoxShows()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(t, false);
        auto* vidange = w.box("vidange");
        vidange->click();
        QVERIFY(w.oilKind()->isEnabled());
        w.oilKind()->setItemIndex(2);
        vidange->click();
        QVERIFY(!w.oilKind()->isEnabled());
        w.edit("montant")->setText("80");
        w.w->LMDShapeButton1Click();
        // 2500 is the proposed reading, which was kept because no other reading was typed.
        QCOMPARE(t.rows("SELECT VIDANGE, TYPE_HUILE FROM PLEINS WHERE KILOMETRAGE=2500 AND TYPE_PLEIN=2"),
                 (QList<QStringList>{{"0", "2"}}));
    }

    // Each row ticks the filters in "entered" and saves, then flips only the oil filter in the
    // editing window. For "101" the final flags are 0|0|1, and the list shows "Filtre" for a
    // single filter and "Filtres" for two.
    void filtersRoundTripThroughTheEditingWindow_data()
    {
        // Flags as "oil air fuel" entered, then the oil filter box flipped in the editing window.
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("description");
        QTest::newRow("oil and fuel") << "101" << false << "0|0|1" << "Vidange (Filtre : Essence)";
        QTest::newRow("air only") << "010" << false << "1|1|0" << "Vidange (Filtres : Huile, Air)";
        QTest::newRow("all, English") << "111" << true << "0|1|1" << "Oil changed (Filters : Air, Fuel)";
        QTest::newRow("none") << "000" << false << "1|0|0" << "Vidange (Filtre : Huile)";
    }

    void filtersRoundTripThroughTheEditingWindow()
    {
        QFETCH(QString, entered);
        QFETCH(bool, english);
        test::ContextOptions options;
        options.english = english;
        test::TestContext t(options);
        seedClio(t);
        t.settings.lastCar = "Clio";
        // The order of these controls matches the characters of "entered": oil, air, fuel.
        const char* const filters[] = {"filtre_huile", "filtre_air", "filtre_gasoil"};
        {
            Window w(t, false);
            w.box("vidange")->click();
            w.oilKind()->setItemIndex(1);
            for (int i = 0; i < 3; ++i)
                w.box(filters[i])->setChecked(entered[i] == '1');
            w.edit("kilometrage")->setText("3000");
            w.edit("montant")->setText("120,5");
            w.w->LMDShapeButton1Click();
            QCOMPARE(w.w->result(), int(QDialog::Accepted));
        }
        // 3000 matches only the new row, because the seeded readings are 1000, 1800 and 2500.
        const int key = t.db->scalar("SELECT CLE FROM PLEINS WHERE KILOMETRAGE=3000").toInt();
        {
            Window w(t, true, key);
            QVERIFY(w.box("vidange")->isChecked());
            QCOMPARE(w.oilKind()->itemIndex(), 1);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(w.box(filters[i])->isChecked(), entered[i] == '1');
            // The editing window shows the stored 120.5 with two decimals and a comma.
            QCOMPARE(w.edit("montant")->text(), QString("120,50"));
            w.box("filtre_huile")->click();
            w.w->LMDShapeButton1Click();
            QCOMPARE(w.w->result(), int(QDialog::Accepted));
        }
        // Editing keeps the oil change, the kind 1, the maintenance type 2 and the amount.
        QCOMPARE(t.rows("SELECT VIDANGE, TYPE_HUILE, TYPE_PLEIN, MONTANT FROM PLEINS WHERE CLE=?", {key}),
                 (QList<QStringList>{{"1", "1", "2", "120.5"}}));
        QTEST(t.rows("SELECT FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS FROM PLEINS WHERE CLE=?", {key}).first().join('|'),
              "stored");
        QTEST(listedDescription(t, 3000), "description");
    }

    // The editing window opens with the oil-kind group enabled, although the stored row has no oil
    // change.
    void editingKeepsTheOilGroupEnabledAndTheComment()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        Window w(t, true, book.maintenance);
        QVERIFY(!w.box("vidange")->isChecked());
        QVERIFY(w.oilKind()->isEnabled());  // at opening, whatever the box shows
        QCOMPARE(w.get<QPlainTextEdit>("comment1")->toPlainText(), QString("Pneus"));
        QCOMPARE(w.get<QDateEdit>("date_plein")->date(), QDate(2026, 2, 1));
        w.get<QPlainTextEdit>("comment1")->setPlainText("Pneus avant");
        w.w->LMDShapeButton1Click();
        // A maintenance without an oil change is listed by its comment alone.
        QCOMPARE(listedDescription(t, 1800), QString("Pneus avant"));
    }

    // Untouched, the stored CRLF and non-breaking space are saved back unchanged. Once edited, the
    // memo's text is saved, so CRLF becomes LF while the non-breaking space stays.
    void commentKeptAsStoredUnlessEdited_data()
    {
        QTest::addColumn<QString>("typed");  // added at the end of the memo; empty: untouched
        QTest::addColumn<QString>("stored");
        QTest::newRow("untouched") << "" << "Pneus\r\nAvant\u00a0!";
        QTest::newRow("edited") << " et arrière" << "Pneus\nAvant\u00a0! et arrière";
    }

    void commentKeptAsStoredUnlessEdited()
    {
        QFETCH(QString, typed);
        test::TestContext t;
        const Logbook book = seedClio(t);
        t.db->execute("UPDATE PLEINS SET COMMENTAIRES=? WHERE CLE=?", {"Pneus\r\nAvant\u00a0!", book.maintenance});
        Window w(t, true, book.maintenance);
        auto* memo = w.get<QPlainTextEdit>("comment1");
        // The cursor is moved to the end so that any typed text is appended. An empty "typed"
        // inserts nothing and leaves the memo untouched.
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(typed);
        w.edit("montant")->setText("12");
        w.w->LMDShapeButton1Click();
        QCOMPARE(t.rows("SELECT MONTANT FROM PLEINS WHERE CLE=?", {book.maintenance}), (QList<QStringList>{{"12"}}));
        QTEST(t.db->scalar("SELECT COMMENTAIRES FROM PLEINS WHERE CLE=?", {book.maintenance}).toString(), "stored");
    }

    // The window must be shown and active for focus and key events to work. Tab in the memo then
    // moves the focus on instead of inserting a tab character.
    void tabLeavesTheComments()
    {
        test::TestContext t;
        seedClio(t);
        Window w(t, false);
        w.w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        auto* memo = w.get<QPlainTextEdit>("comment1");
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(memo->toPlainText(), QString());
        QVERIFY(!memo->hasFocus());
    }

    // The amount field is cleared first so that the typed text replaces whatever the field held
    // instead of adding to it.
    void negativeAmountIsARefund()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(t, false);
        w.edit("montant")->clear();
        QTest::keyClicks(w.edit("montant"), "-12,5");
        QCOMPARE(w.edit("montant")->text(), QString("-12,5"));
        w.w->LMDShapeButton1Click();
        QCOMPARE(t.rows("SELECT MONTANT FROM PLEINS WHERE KILOMETRAGE=2500 AND TYPE_PLEIN=2"),
                 (QList<QStringList>{{"-12.5"}}));
    }

    // An 8x8 JPEG is written to the row's IMAGE column, so the panel opens with a picture of that
    // size.
    void clearingTheStoredPicture()
    {
        test::TestContext t;
        const Logbook book = seedClio(t);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        t.db->execute("UPDATE PLEINS SET IMAGE=? WHERE CLE=?", {jpeg, book.maintenance});
        Window w(t, true, book.maintenance);
        auto* panel = w.get<PicturePanel>("pictures");
        QCOMPARE(panel->picture().size(), QSize(8, 8));
        // Clearing the picture in the panel, then pressing OK, stores NULL in IMAGE.
        panel->Button3Click();
        w.w->LMDShapeButton1Click();
        QCOMPARE(t.rows("SELECT IMAGE FROM PLEINS WHERE CLE=?", {book.maintenance}), (QList<QStringList>{{"<null>"}}));
    }

    void missingRecord_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("message");
        QTest::newRow("French") << false << "Impossible de trouver cet enregistrement";
        QTest::newRow("English") << true << "Record not found";
    }

    // The message shows in the context's language. Even after a reading, an amount and a vehicle
    // pick are filled in, OK closes the window as Rejected and no record is added.
    void missingRecord()
    {
        QFETCH(bool, english);
        test::ContextOptions options;
        options.english = english;
        test::TestContext t(options);
        seedClio(t);
        Window w(t, true, 999);
        QFETCH(QString, message);
        QCOMPARE(t.prompts.messages, QStringList{message});
        QVERIFY(!w.w->recordFound());
        w.edit("kilometrage")->setText("3000");
        w.edit("montant")->setText("10");
        w.pick("Clio");
        QSignalSpy finished(w.w.get(), &QDialog::finished);
        w.w->LMDShapeButton1Click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
    }
};

QTEST_MAIN(TestFormEntretien)
#include "test_form_entretien.moc"
