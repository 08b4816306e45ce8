// The fill-up entry window: proposals, completion and consumption on screen, the checks of OK,
// nothing written before OK, the decimal key, the calendar and the pictures tab, and equal
// readings met in the logbook list's order.

#include "entries/ui/entry_widgets.h"
#include "entries/ui/form_plein.h"
#include "entries/ui/picture_panel.h"
#include "logbook/list_rows.h"
#include "logbook/logbook_repository.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kt;

namespace {

// Clio: full tank at 150, partial fill-ups of 20 and 15 at 300 and 600; Zoe has nothing.
void seedClio(test::TestContext& t)
{
    // Each call writes straight into the test database. Every window opened afterwards sees two
    // vehicles and three Clio fill-ups, and later tests compare LogbookSeed::count() against those
    // three rows to prove nothing was written.
    test::LogbookSeed seed(*t.db);
    seed.vehicle("Clio", "Paul");
    seed.vehicle("Zoe");
    seed.fill("Clio", 150, QDate(2026, 1, 10), 45, 1.6, true, "", "Total Lyon", "Ville");
    seed.fill("Clio", 300, QDate(2026, 1, 20), 20, 1.55, false, "Marie", "Esso", "");
    seed.fill("Clio", 600, QDate(2026, 2, 1), 15, 1.5, false, "Paul", "Total Lyon", "Autoroute");
}

// Builds a TForm_plein on the fixture's context and finds its controls by object name, so each
// test reads and drives the window through the same widgets a user sees.
struct Window {
    TForm_plein w;
    explicit Window(AppContext& ctx) : w(ctx) {}
    template <typename T = QWidget>
    T* get(const char* name)
    {
        return test::control<T>(w, name);
    }
    NumberEdit* edit(const char* name) { return get<NumberEdit>(name); }
    QString label(const char* name) { return get<QLabel>(name)->text(); }
    // Tests that need the derived figures follow type with the form's exit handler, such as
    // kilometrageExit or prixExit, rather than relying on typing alone.
    void type(const char* name, const QString& text) { edit(name)->setText(text); }
    // Returns the combo's entries in list order, which the pick-list checks compare exactly.
    QStringList items(const char* name)
    {
        return test::comboItems(*get<QComboBox>(name));
    }
};

}  // namespace

class TestFormPlein : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With lastCar naming Clio, every proposal below is taken from Clio's logbook when the window
    // opens.
    void opensWithTheLastVehicleProposals()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        QCOMPARE(w.get<QComboBox>("liste_vehicule")->currentText(), QString("Clio"));
        // 600 is the highest Clio reading, from the latest fill-up.
        QCOMPARE(w.edit("kilometrage")->text(), QString("600"));
        // The latest fill-up's price of 1.5 is shown with three decimals and the French comma.
        QCOMPARE(w.edit("prix")->text(), QString("1,500"));
        QCOMPARE(w.get<QComboBox>("liste_chauffeur")->currentText(), QString("Paul"));
        // The full-tank box starts ticked even though Clio's last two fill-ups were partial.
        QVERIFY(w.get<QCheckBox>("plein_complet")->isChecked());
        // This is the fixture's current date, not the last fill-up's date; calendarTodayButton
        // expects the same date from the today button.
        QCOMPARE(w.get<QDateEdit>("date_plein")->date(), QDate(2026, 3, 15));
        // Pick lists in first-met order: vehicle drivers, then the logbook's.
        QCOMPARE(w.items("liste_vehicule"), QStringList({"Clio", "Zoe"}));
        // Paul comes first as the vehicle's driver and Marie follows from the logbook. Paul's
        // second appearance in the logbook adds no duplicate entry.
        QCOMPARE(w.items("liste_chauffeur"), QStringList({"Paul", "Marie"}));
        // Total Lyon is seeded twice but listed once.
        QCOMPARE(w.items("liste_lieu"), QStringList({"Total Lyon", "Esso"}));
        // The Esso fill-up's empty route adds no entry.
        QCOMPARE(w.items("liste_parcours"), QStringList({"Ville", "Autoroute"}));
        QCOMPARE(w.label("dev1"), QString("€"));
    }

    // Zoe has no fill-up to propose values from.
    void pickingAVehicleWithoutFillUpKeepsTheFields()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        auto* vehicles = w.get<QComboBox>("liste_vehicule");
        vehicles->setCurrentIndex(1);
        Q_EMIT vehicles->activated(1);
        // Picking a vehicle saves it at once, both as the last car and as the row's vehicle,
        // before any OK.
        QCOMPARE(t.settings.lastCar, QString("Zoe"));
        QCOMPARE(w.w.rowVehicle(), QString("Zoe"));
        // With nothing to propose for Zoe, Clio's reading and driver stay in place.
        QCOMPARE(w.edit("kilometrage")->text(), QString("600"));
        QCOMPARE(w.get<QComboBox>("liste_chauffeur")->currentText(), QString("Paul"));
    }

    void consumptionSinceTheReferenceFullTank()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        w.type("kilometrage", "900");
        // kilometrageExit finds the reference full tank, the one at 150 dated 10/01/2026.
        w.w.kilometrageExit();
        QCOMPARE(w.label("depuis"), QString("Depuis le 10/01/2026"));
        // 750 = 900 − 150.
        QCOMPARE(w.label("autonomie"), QString("Kms parcourus depuis le dernier plein : 750"));
        w.type("volume", "40");
        w.w.prixExit();
        // prixExit derives the amount from price and volume: 40 × 1.5 = 60,00.
        QCOMPARE(w.edit("montant")->text(), QString("60,00"));
        // Every litre since the reference tank counts: the partial 20 and 15 plus the 40 typed
        // give 75 l over 750 km, so 75 / 750 × 100 = 10,00.
        QCOMPARE(w.label("consomm"), QString("Consommation : 10,00    Litres / 100 Kms"));
        // Rounded to two decimals, this matches 10 l per 100 km at the proposed 1,500.
        QCOMPARE(w.label("prix_revient"), QString("Prix de revient au Km (pour ce plein) : 0,15    €"));

        // A partial fill-up shows the plain consumption and leaves the cost as it was.
        w.get<QCheckBox>("plein_complet")->setChecked(false);
        // Unticking the box alone leaves the labels as they were; montantExit reruns the
        // computation.
        w.w.montantExit();
        QCOMPARE(w.label("consomm"), QString("Consommation :"));
        QCOMPARE(w.label("prix_revient"), QString("Prix de revient au Km (pour ce plein) : 0,15    €"));
    }

    // The missed fill-up box makes OK store VIDANGE 2, where a plain full tank stores 1, as the
    // engine query further down reads back.
    void missedFillUpBox()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        {
            Window w(*t.ctx);
            auto* full = w.get<QCheckBox>("plein_complet");
            auto* missed = w.get<QCheckBox>("plein_oublie");
            QCOMPARE(missed->text(), QString("Un plein précédent n'a pas été noté"));
            // The box starts enabled because the full-tank box starts ticked.
            QVERIFY(missed->isEnabled());
            QVERIFY(!missed->isChecked());
            w.type("kilometrage", "900");
            w.w.kilometrageExit();
            w.type("volume", "40");
            w.w.prixExit();
            QCOMPARE(w.label("consomm"), QString("Consommation : 10,00    Litres / 100 Kms"));

            // The 750 km ran partly on a fill-up never recorded: no consumption, no cost.
            missed->click();
            // The distance since the reference tank still shows.
            QCOMPARE(w.label("autonomie"), QString("Kms parcourus depuis le dernier plein : 750"));
            QCOMPARE(w.label("consomm"), QString("Consommation :"));
            QCOMPARE(w.label("prix_revient"), QString("Prix de revient au Km (pour ce plein) :"));
            // Unticking restores the consumption at once, with no exit handler called.
            missed->click();
            QCOMPARE(w.label("consomm"), QString("Consommation : 10,00    Litres / 100 Kms"));

            // Only a full tank can follow a missed fill-up.
            missed->click();
            // Unticking the full tank both disables and unticks the missed box. Ticking the full
            // tank again only re-enables the missed box, which stays unticked.
            full->click();
            QVERIFY(!missed->isEnabled());
            QVERIFY(!missed->isChecked());
            full->click();
            QVERIFY(missed->isEnabled());
            missed->click();
            // OK with both boxes ticked writes the 900 row with VIDANGE 2 and closes as Accepted,
            // and the consumption stays blank.
            w.w.LMDShapeButton1Click();
            QCOMPARE(w.w.result(), int(QDialog::Accepted));
            QCOMPARE(w.label("consomm"), QString("Consommation :"));
        }
        // The engine's own tool reads the flag; tested against 0 alone, as older programs do,
        // the row is the full tank it is.
        t.db->closeTables();
        const QString isql = test::runIsql(
            t.db->fileName(), "SELECT 'k=' || KILOMETRAGE || ' v=' || VIDANGE FROM PLEINS WHERE VIDANGE<>0"
                              " ORDER BY KILOMETRAGE;\n");
        // Both rows pass VIDANGE<>0, so a program testing only against 0 takes the 900 row for a
        // full tank.
        QVERIFY2(isql.contains("k=150 v=1") && isql.contains("k=900 v=2"), qPrintable(isql));
        t.db->openTables();

        // The next full tank is measured from it: 25 l over 500 km.
        Window next(*t.ctx);
        next.type("kilometrage", "1400");
        next.w.kilometrageExit();
        QCOMPARE(next.label("depuis"), QString("Depuis le 15/03/2026"));
        next.type("volume", "25");
        next.w.prixExit();
        // 25 / 500 × 100 = 5,00. The number is padded to a fixed width, hence five spaces after
        // 5,00 against four after 10,00.
        QCOMPARE(next.label("consomm"), QString("Consommation : 5,00     Litres / 100 Kms"));
    }

    void equalReadingsMeetTheLatestEntryFirst()
    {
        // At 500 a partial fill-up, then a full tank entered after it. The logbook list meets the
        // full tank first, so the partial belongs to the tank at 500, not to the next one.
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        seed.fill("Clio", 100, QDate(2026, 1, 2), 40, 1.40, true);
        seed.fill("Clio", 500, QDate(2026, 1, 9), 10, 1.50, false);
        seed.fill("Clio", 500, QDate(2026, 1, 9), 30, 1.60, true);
        t.settings.lastCar = "Clio";
        {
            Window w(*t.ctx);
            QCOMPARE(w.edit("prix")->text(), QString("1,600"));  // the price of the latest entry
            w.type("kilometrage", "900");
            w.w.kilometrageExit();
            w.type("volume", "40");
            w.w.prixExit();
            // The reference is the full tank at 500, so only the 40 l over 400 km count, giving
            // 10,00. Adding the 10 l partial would give 50 / 400 × 100 = 12,50.
            QCOMPARE(w.label("consomm"), QString("Consommation : 10,00    Litres / 100 Kms"));
            // OK writes the 900 row so the logbook can be read back below.
            w.w.LMDShapeButton1Click();
        }
        const QList<LogbookRecord> records = loadLogbook(*t.db, "Clio", KindFilter::All, 0);
        // The first record loaded is the row just written at 900.
        QCOMPARE(records.first().odometer, qint64(900));
        // Its list row begins with the same 10,00 figure, so the list's computation agrees with
        // the window's.
        QVERIFY(buildListRows(records, ListFormat{}).first().description.startsWith("Plein :    10,00 Litres"));
    }

    // No Clio full tank lies below 140, so there is no reference and all three labels stay bare.
    void noReferenceBelowTheFirstFullTank()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        w.type("kilometrage", "140");
        w.w.kilometrageExit();
        QCOMPARE(w.label("depuis"), QString());
        QCOMPARE(w.label("autonomie"), QString("Kms parcourus depuis le dernier plein :"));
        QCOMPARE(w.label("consomm"), QString("Consommation :"));
    }

    // The message names 0 and 1000000, yet both are refused along with the negative reading: the
    // limits are exclusive.
    void readingOutsideTheBounds_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("one million") << "1000000";
    }

    void readingOutsideTheBounds()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        QFETCH(QString, reading);
        w.type("kilometrage", reading);
        w.w.kilometrageExit();
        // Each refusal shows exactly one message.
        QCOMPARE(t.prompts.messages, QStringList{"Le kilometrage doit être compris entre 0 et 1000000"});
        QCOMPARE(w.edit("kilometrage")->text(), QString("600"));  // the last reading proposed
    }

    void lastReadingOutlivesTheWindow()
    {
        // A first window for Clio is built and destroyed after finding 600 as the last reading.
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        { Window first(*t.ctx); }
        // Zoe has no fill-up: a refused reading falls back to the one found for Clio earlier.
        t.settings.lastCar = "Zoe";
        // This window is opened for Zoe after the first one is gone, so 600 can only come from
        // what the first window left behind.
        Window w(*t.ctx);
        w.type("kilometrage", "0");
        w.w.kilometrageExit();
        QCOMPARE(w.edit("kilometrage")->text(), QString("600"));
    }

    // Rows follow the order the checks run, and each leaves only its own field empty. A single
    // message then proves that every earlier check passed.
    void okChecksInOrder_data()
    {
        QTest::addColumn<QString>("empty");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("message");
        QTest::newRow("vehicle") << "vehicle" << false << "Le véhicule n'est pas renseigné";
        QTest::newRow("odometer, km") << "kilometrage" << false << "La valeur du compteur n'a pas été renseignée";
        // In miles the odometer message uses different wording.
        QTest::newRow("odometer, miles") << "kilometrage" << true << "L'odomètre n'a pas été renseigné";
        QTest::newRow("price") << "prix" << false << "Le prix du Litre n'a pas été renseigné";
        QTest::newRow("volume") << "volume" << false << "Le nombre de Litres n'a pas été renseigné";
        QTest::newRow("amount") << "montant" << false << "Le montant du plein n'a pas été renseigné";
    }

    void okChecksInOrder()
    {
        test::TestContext t;
        seedClio(t);
        QFETCH(QString, empty);
        QFETCH(bool, miles);
        t.settings.distanceUnit = miles ? DistanceUnit::Miles : DistanceUnit::Kilometres;
        // An empty lastCar leaves no vehicle selected; every figure is still filled.
        t.settings.lastCar = empty == "vehicle" ? QString() : QString("Clio");
        Window w(*t.ctx);
        for (const char* field : {"kilometrage", "prix", "volume", "montant"})
            w.type(field, QString::fromLatin1(field) == empty ? QString() : QString("900"));
        w.w.LMDShapeButton1Click();
        QFETCH(QString, message);
        // Only the first failing check speaks; a second message would mean the checks carried on.
        QCOMPARE(t.prompts.messages, QStringList{message});
        // Still the three seeded rows, and the dialog stays Rejected: a failed check neither
        // writes nor accepts.
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
        QCOMPARE(w.w.result(), int(QDialog::Rejected));
    }

    // Fields left untouched keep their proposals: price 1,500, driver Paul, full tank ticked.
    void okWritesTheCompletedRow()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        w.type("kilometrage", "900");
        w.type("volume", "40");
        w.type("montant", "60,10");  // off price x volume by more than 0.05: replaced at OK
        w.get<QComboBox>("liste_lieu")->setEditText("Shell");
        w.get<QComboBox>("liste_parcours")->setEditText("Route");
        w.get<QDateEdit>("date_plein")->setDate(QDate(2026, 3, 1));
        w.get<QPlainTextEdit>("comment1")->setPlainText("pneus gonflés");
        w.w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        QCOMPARE(w.w.result(), int(QDialog::Accepted));
        // 60,10 − 40 × 1.5 = 0,10, above the 0.05 tolerance, so 60 is stored. VIDANGE 1 comes from
        // the ticked full-tank box, and the two untouched columns read back as <null>.
        QCOMPARE(t.rows("SELECT VEHICULE, KILOMETRAGE, TYPE_PLEIN, DATE1, NB_LITRES, PRIX_LITRE, MONTANT, VIDANGE,"
                        " CHAUFFEUR, LIEU, TYPE_PARCOURS, COMMENTAIRES, TYPE_HUILE, IMAGE FROM PLEINS WHERE KILOMETRAGE=900"),
                 (QList<QStringList>{{"Clio", "900", "1", "2026-03-01", "40", "1.5", "60", "1", "Paul", "Shell", "Route",
                                      "pneus gonflés", "<null>", "<null>"}}));
        // OK also refreshes the consumption: 75 l over 750 km, as in
        // consumptionSinceTheReferenceFullTank.
        QCOMPARE(w.label("consomm"), QString("Consommation : 10,00    Litres / 100 Kms"));
    }

    // No lastCar is set, so no vehicle is selected until Zoe is picked.
    void vehiclePickedAfterTheFiguresThenOk()
    {
        // Zoe's only fill-up is partial: no reference full tank, so nothing else recomputes the amount.
        test::TestContext t;
        seedClio(t);
        test::LogbookSeed(*t.db).fill("Zoe", 5200, QDate(2026, 2, 20), 20, 1.6, false);
        Window w(*t.ctx);
        w.type("kilometrage", "5500");
        w.w.kilometrageExit();
        w.type("volume", "30");
        w.w.prixExit();
        w.type("prix", "1,5");
        w.w.prixExit();
        // 30 × 1.5 = 45,00 while the price is 1,5.
        QCOMPARE(w.edit("montant")->text(), QString("45,00"));
        auto* vehicles = w.get<QComboBox>("liste_vehicule");
        vehicles->setCurrentIndex(vehicles->findText("Zoe"));
        Q_EMIT vehicles->activated(vehicles->currentIndex());
        // Picking Zoe proposes her last price of 1.6, and her last reading of 5200 as the stored
        // row shows. The typed volume stays.
        QCOMPARE(w.edit("prix")->text(), QString("1,600"));
        w.w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages, QStringList());
        // OK recomputes the amount from the new price: 30 × 1.6 = 48. ROWS 1 with CLE descending
        // reads back the row just added.
        QCOMPARE(t.rows("SELECT KILOMETRAGE, NB_LITRES, MONTANT FROM PLEINS WHERE VEHICULE='Zoe' ORDER BY CLE DESC ROWS 1"),
                 (QList<QStringList>{{"5200", "30", "48"}}));
    }

    void pastedNumbers_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");    // the field's text after the paste; empty: refused
        QTest::addColumn<double>("value");
        const QLocale french(QLocale::French, QLocale::France);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("point on a French desktop") << french << "1.5" << "1,5" << 1.5;
        QTest::newRow("comma on a French desktop") << french << "1,5" << "1,5" << 1.5;
        QTest::newRow("comma on an English desktop") << english << "1,5" << "1.5" << 1.5;
        // The blank inside 1 234 and the surrounding blanks and newline are dropped, and the point
        // is read as the decimal mark.
        QTest::newRow("blanks and thousands") << french << " 1 234.56\n" << "1234,56" << 1234.56;
        // When both marks appear, the last is the decimal mark and the first a thousands
        // separator.
        QTest::newRow("both separators") << english << "1.234,5" << "1234.5" << 1234.5;
        // Words, a second decimal mark and a sign are each refused, leaving the field empty.
        QTest::newRow("words") << french << "environ 40" << "" << 0.0;
        QTest::newRow("two decimal marks") << french << "1,2,3" << "" << 0.0;
        QTest::newRow("a sign") << french << "-5" << "" << 0.0;
        // An empty paste is refused too, with a message.
        QTest::newRow("nothing") << french << "" << "" << 0.0;
    }

    void pastedNumbers()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(double, value);
        test::ContextOptions options;
        options.locale = locale;
        test::TestContext t(options);
        Window w(*t.ctx);
        for (const char* field : {"volume", "prix", "montant"}) {
            t.prompts.messages.clear();
            NumberEdit* edit = w.edit(field);
            // Every field gets the same clipboard text through the standard paste shortcut rather
            // than setText, so the form's own paste handling runs.
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keySequence(edit, QKeySequence::Paste);
            QCOMPARE(edit->text(), shown);
            if (shown.isEmpty()) {
                // Refused where the user sees it, naming what was pasted.
                QCOMPARE(t.prompts.messages.size(), 1);
                // The message quotes the paste without its surrounding blanks.
                QVERIFY2(t.prompts.messages.first().contains(pasted.trimmed()), qPrintable(t.prompts.messages.first()));
                QVERIFY(!edit->value());
            } else {
                QCOMPARE(t.prompts.messages, QStringList());
                QCOMPARE(*edit->value(), value);
            }
            // Each field is cleared after its check, so the next paste meets no figure left by an
            // earlier one.
            edit->clearValue();
        }
    }

    void nothingIsWrittenWithoutOk_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    void nothingIsWrittenWithoutOk()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        // Shown so that Escape and the close box act on a visible window, and so isVisible means
        // something afterwards.
        w.w.show();
        w.type("kilometrage", "900");
        w.type("volume", "40");
        // prixExit fills the amount, so the window holds a complete fill-up when it is dismissed.
        w.w.prixExit();
        QFETCH(int, way);
        if (way == 0)
            w.get<QPushButton>("LMDShapeButton2")->click();
        else if (way == 1)
            QTest::keyClick(w.edit("volume"), Qt::Key_Escape);
        else
            w.w.close();
        QVERIFY(!w.w.isVisible());
        QCOMPARE(w.w.result(), int(QDialog::Rejected));
        // Still three rows: none of the three ways writes the complete fill-up.
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
    }

    void enterActsAsOk()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        w.w.show();
        w.type("volume", "30");
        w.type("montant", "45");
        // Return in the amount field acts as OK. With the proposed reading of 600 and price of
        // 1,500, 30 × 1.5 = 45 passes every check and a fourth row is written.
        QTest::keyClick(w.edit("montant"), Qt::Key_Return);
        QCOMPARE(test::LogbookSeed(*t.db).count(), 4);
    }

    void lastVehicleGoneIsNotProposed()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Megane";
        Window w(*t.ctx);
        // Megane is not among the vehicles, so nothing is selected rather than a wrong vehicle.
        QCOMPARE(w.get<QComboBox>("liste_vehicule")->currentIndex(), -1);
        QCOMPARE(w.w.rowVehicle(), QString());
        w.type("kilometrage", "900");
        w.type("prix", "1,5");
        w.type("volume", "30");
        w.type("montant", "45");
        w.w.LMDShapeButton1Click();
        // Every figure is valid, so the vehicle check alone stops the write.
        QCOMPARE(t.prompts.messages, QStringList{"Le véhicule n'est pas renseigné"});
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
    }

    void priceEmptiedThenAmountTyped()
    {
        test::TestContext t;
        seedClio(t);
        Window w(*t.ctx);
        w.type("prix", "1,5");
        w.type("volume", "30");
        w.w.prixExit();
        QCOMPARE(w.edit("montant")->text(), QString("45,00"));
        w.type("prix", "");
        w.w.prixExit();
        // Emptying the price also empties the amount derived from it.
        QCOMPARE(w.edit("montant")->text(), QString());
        QCOMPARE(w.edit("prix")->text(), QString());
        w.type("montant", "48");
        w.w.montantExit();
        // With volume 30, typing 48 works the price back: 48 / 30 = 1,600.
        QCOMPARE(w.edit("prix")->text(), QString("1,600"));
    }

    void decimalKeyGivesTheLocaleSeparator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "1,5,";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "1.5.";
    }

    void decimalKeyGivesTheLocaleSeparator()
    {
        QFETCH(QLocale, locale);
        test::ContextOptions options;
        options.locale = locale;
        test::TestContext t(options);
        Window w(*t.ctx);
        for (const char* field : {"prix", "volume", "montant"}) {
            NumberEdit* edit = w.edit(field);
            edit->setValidator(nullptr);  // to see both keys arrive, even the second separator
            // Both the point key and the comma key type the locale's decimal mark, so "1.5," ends
            // with two marks of the same kind.
            QTest::keyClicks(edit, "1.5,");
            QTEST(edit->text(), "expected");
        }
    }

    void figuresTakeNoSign()
    {
        // The completion divides by the price and the volume: a fill-up is never negative.
        test::TestContext t;
        Window w(*t.ctx);
        for (const char* field : {"prix", "volume", "montant"}) {
            w.type(field, "");
            QTest::keyClicks(w.edit(field), "-5");
            // The minus key is dropped, leaving only the digits.
            QCOMPARE(w.edit(field)->text(), QString("5"));
        }
    }

    void calendarTodayButton()
    {
        test::TestContext t;
        Window w(*t.ctx);
        auto* date = w.get<DateField>("date_plein");
        date->setDate(QDate(2025, 5, 5));
        // The calendar popup carries its own today button, labelled in French by default.
        QPushButton* today = date->calendar()->todayButton();
        QCOMPARE(today->text(), QString("Aujourd'hui"));
        today->click();
        // Today here is the fixture's date, the same date proposed when the window opens.
        QCOMPARE(date->date(), QDate(2026, 3, 15));
    }

    void calendarShowsTheWholeMonth_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("French") << false;
        QTest::newRow("English") << true;
    }

    void calendarShowsTheWholeMonth()
    {
        QFETCH(bool, english);
        // english switches the fixture's language, which changes the today button's label.
        test::TestContext t(test::ContextOptions{.english = english});
        Window w(*t.ctx);
        w.w.show();
        // The window must be active before the click so the popup can open and be measured.
        QVERIFY(QTest::qWaitForWindowActive(&w.w));
        auto* date = w.get<DateField>("date_plein");
        date->setDate(QDate(2026, 8, 10));  // a month over six weeks: 1 August is a Saturday
        // The click lands six pixels in from the right edge, on the drop-down button, to open the
        // calendar.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
        TodayCalendar* calendar = date->calendar();
        QTRY_VERIFY(calendar->isVisible());

        auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(days);
        const int rows = days->model()->rowCount();
        QCOMPARE(rows, 7);  // the day names, then six weeks
        // Each row's bottom edge must fit inside the viewport, so no week of the month is cut.
        for (int row = 0; row < rows; ++row)
            QVERIFY2(days->rowViewportPosition(row) + days->rowHeight(row) <= days->viewport()->height(),
                     qPrintable(QString("row %1 is cut").arg(row)));
        QPushButton* today = calendar->todayButton();
        QVERIFY(today->isVisible());
        QCOMPARE(today->text(), english ? QString("Today") : QString("Aujourd'hui"));
        // The today button must sit outside the grid, lie wholly inside the popup, and be at least
        // as wide as its text needs.
        QVERIFY(!today->geometry().intersects(days->geometry()));
        QVERIFY(calendar->rect().contains(today->geometry()));
        QVERIFY(today->width() >= today->sizeHint().width());
    }

    void picturePasteFileAndClear()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        auto* panel = w.get<PicturePanel>("pictures");
        QGuiApplication::clipboard()->setText("pas une image");
        panel->Button1Click();
        // Text on the clipboard is not a picture: a message shows and the panel stays unchanged.
        QCOMPARE(t.prompts.messages, QStringList{"Le Presse-papier ne contient aucune image"});
        QVERIFY(!panel->changed());

        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QGuiApplication::clipboard()->setImage(image);
        panel->Button1Click();
        QCOMPARE(panel->picture().size(), QSize(20, 10));
        // Each Image2Click flips the fitted display on or off.
        panel->Image2Click();
        QVERIFY(panel->fitted());
        panel->Image2Click();
        QVERIFY(!panel->fitted());

        w.type("volume", "30");
        w.type("montant", "45");
        // Volume 30 and amount 45 complete the proposed fill-up at 600, so OK writes it together
        // with the picture.
        w.w.LMDShapeButton1Click();
        // The seeded fill-up at 600 is partial, so VIDANGE=1 picks out the new full-tank row.
        const QByteArray stored = t.db->scalar("SELECT IMAGE FROM PLEINS WHERE KILOMETRAGE=600 AND VIDANGE=1").toByteArray();
        // The stored bytes start with the BMP signature and decode back to the pasted colour.
        QVERIFY(stored.startsWith("BM"));
        QImage back;
        QVERIFY(back.loadFromData(stored, "BMP"));
        QCOMPARE(back.pixelColor(5, 5), QColor(Qt::darkGreen));
    }

    void pictureFromAFileIsStoredAsBitmap()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        auto* panel = w.get<PicturePanel>("pictures");
        const QString jpeg = t.folder() + "/photo.jpg";
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(jpeg, "JPEG"));
        // A JPEG file loads, and a missing file gives false.
        QVERIFY(panel->loadFile(jpeg));
        QVERIFY(!panel->loadFile(t.folder() + "/missing.png"));
        panel->Button3Click();
        QVERIFY(panel->picture().isNull());
        QVERIFY(panel->loadFile(jpeg));
        // Whatever the source format, the bytes to store are a bitmap.
        QVERIFY(panel->bytesToStore().startsWith("BM"));
    }

    void textOutsideLatin1IsRefused()
    {
        test::TestContext t;
        seedClio(t);
        t.settings.lastCar = "Clio";
        Window w(*t.ctx);
        w.type("volume", "30");
        w.type("montant", "45");
        // Greek letters lie outside Latin-1, so OK refuses them with a message naming the text,
        // writes nothing and stays Rejected.
        w.get<QComboBox>("liste_chauffeur")->setEditText("Παύλος");
        w.w.LMDShapeButton1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY(t.prompts.messages.first().contains("Παύλος"));
        QCOMPARE(test::LogbookSeed(*t.db).count(), 3);
        QCOMPARE(w.w.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestFormPlein)
#include "test_form_plein.moc"
