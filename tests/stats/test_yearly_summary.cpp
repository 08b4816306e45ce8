// The yearly summary: fuel and cost figures per vehicle over a period, and the window.

#include "core/settings_loader.h"
#include "entries/ui/entry_widgets.h"
#include "stats/ui/form_bilan.h"
#include "stats/yearly_summary.h"
#include "tests/stats/records.h"
#include "tests/support/controls.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kt;
using namespace kt::test;

namespace {

// Columns 1 to 5 as the list writes them, blanks trimmed.
QString columns(const Records& records, SummaryChoice choice, SummaryPeriod period = {}, int factor = 100)
{
    // summaryColumns gives the vehicle name first and then the five figures. The C locale fixes a
    // decimal point with no grouping, so the expected strings do not depend on the machine, and
    // the shared name "V" is dropped.
    QStringList texts = summaryColumns(summaryFigures("V", records, period, factor), choice, QLocale::c());
    texts.removeFirst();
    for (QString& t : texts)
        t = t.trimmed();
    return texts.join('|');
}

// A partial 10 l at 9800 km, then full tanks of 30 l at 10000 km and 40 l at 10500 km.
Records example()
{
    return {fillUp(9800, 10, false), fillUp(10000, 30, true), fillUp(10500, 40, true)};
}

}  // namespace

class TestYearlySummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figures_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("fuel");
        QTest::addColumn<QString>("cost");

        // With no record every total is zero, and the averages and the cost per distance read "-"
        // instead of dividing by zero.
        QTest::newRow("nothing") << Records{} << 0 << 0 << 100 << "0|-|-|0.00|0" << "0|0.00|0.00|0.00|-";
        // The first full tank starts the measure: 40 l over 500 km, as the logbook list shows it.
        QTest::newRow("partial before the first full tank")
            << example() << 0 << 0 << 100 << "700|8.00|1.500|80.00|500" << "700|120.00|0.00|120.00|0.17";
        // The maintenance at 11000 km raises the distance to 1200 and the total to 320, so 320 /
        // 1200 gives 0.27. The fuel averages still stop at the last full tank.
        QTest::newRow("maintenance above every fill-up widens the distance")
            << (example() << other(2, 11000, 200)) << 0 << 0 << 100 << "1200|8.00|1.500|80.00|500"
            << "1200|120.00|200.00|320.00|0.27";
        // The 5 l at the same 1500 km adds to the volume (75 l) and the cost (112.50), but a leg
        // of zero km adds no consumption. That stays at 40 l over 500 km, and 112.50 / 500 gives
        // 0.23.
        QTest::newRow("two full tanks at one reading count no consumption")
            << Records{fillUp(1000, 30, true), fillUp(1500, 40, true), fillUp(1500, 5, true)} << 0 << 0 << 100
            << "500|8.00|1.500|75.00|500" << "500|112.50|0.00|112.50|0.23";
        // A lone record covers no distance, so the cost per distance is "-" even though other
        // expenses hold 50.
        QTest::newRow("one record: no cost per distance")
            << Records{other(3, 1000, 50)} << 0 << 0 << 100 << "0|-|-|0.00|0" << "0|0.00|50.00|50.00|-";
        // The unpriced fill-up leaves the fuel columns only 30 l at 1000 km, so there is no
        // distance or consumption. The costs still span 500 km and take 105, which gives 0.21.
        QTest::newRow("fill-up without price: cost only")
            << Records{fillUp(1000, 30, true), without(fillUp(1500, 40, true), "price")} << 0 << 0 << 100
            << "0|-|1.500|30.00|0" << "500|105.00|0.00|105.00|0.21";
        // Without a date the second fill-up drops out of both views, leaving 30 l at 1.5, a cost
        // of 45 over no distance.
        QTest::newRow("undated records are left out")
            << Records{fillUp(1000, 30, true), without(fillUp(1500, 40, true), "date")} << 0 << 0 << 100
            << "0|-|1.500|30.00|0" << "0|45.00|0.00|45.00|-";
        // Records spread over two years and two months, so the year and month filters below pick
        // different subsets of one list.
        const Records years{fillUp(1000, 30, true, {2024, 3, 5}), fillUp(1500, 40, true, {2024, 4, 5}),
                            other(2, 1600, 80, {2024, 4, 9}), fillUp(2000, 50, true, {2025, 3, 5})};
        // Month 3 with year 0 keeps the March fill-up of each year. One leg of 1000 km refilled
        // with 50 l gives 5.00, and 80 l at 1.5 cost 120, or 0.12 per km.
        QTest::newRow("March of every year") << years << 0 << 3 << 100 << "1000|5.00|1.500|80.00|1000"
                                             << "1000|120.00|0.00|120.00|0.12";
        // The year keeps three records. The fuel figures are 40 l over 500 km, giving 8.00, and
        // the maintenance at 1600 km stretches the distance to 600, so 185 / 600 gives 0.31.
        QTest::newRow("one year") << years << 2024 << 0 << 100 << "600|8.00|1.500|70.00|500"
                                  << "600|105.00|80.00|185.00|0.31";
        QTest::newRow("a month of a year without records") << years << 2025 << 4 << 100 << "0|-|-|0.00|0"
                                                           << "0|0.00|0.00|0.00|-";
        // No consumption and no leg over the gap: the leg of 700 km held an unrecorded fill-up.
        QTest::newRow("after a missed fill-up") << missedGap() << 0 << 0 << 100 << "1400|6.00|1.500|110.00|400"
                                                << "1400|165.00|0.00|165.00|0.12";
        // Factor 1 gives consumption per unit: 40 / 500 = 0.08 instead of 8.00.
        QTest::newRow("miles or gallons: per unit")
            << Records{fillUp(1000, 30, true), fillUp(1500, 40, true)} << 0 << 0 << 1 << "500|0.08|1.500|70.00|500"
            << "500|105.00|0.00|105.00|0.21";
    }

    void figures()
    {
        QFETCH(Records, records);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, factor);
        QFETCH(QString, fuel);
        QFETCH(QString, cost);
        const SummaryPeriod period{year, month};
        QCOMPARE(columns(records, SummaryChoice::Fuel, period, factor), fuel);
        QCOMPARE(columns(records, SummaryChoice::Cost, period, factor), cost);
    }

    void texts_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QStringList>("fuel");
        QTest::addColumn<QStringList>("cost");
        QTest::newRow("fr km") << false << false
                               << QStringList{"Consommation (Litres/100 Kms)", "Véhicule", "Compteur",
                                              "Consommation Moyenne", "Prix du Litre Moyen", "Total Volume",
                                              "Autonomie Max"}
                               << QStringList{"Dépenses (€) :", "Véhicule", "Compteur", "Dépense carburant",
                                              "Autres dépenses", "Total", "Prix de revient au Km"};
        QTest::newRow("en miles") << true << true
                                  << QStringList{"Consumption (Liters/Mile)", "Vehicle", "Odometer",
                                                 "Average Consumption", "Average Price of Liter", "Total Volume",
                                                 "Max Autonomy"}
                                  << QStringList{"Expenses (€) :", "Vehicle", "Odometer", "Fuel", "Other Expenses",
                                                 "Total", "Cost price for 1 Mile"};
    }

    void texts()
    {
        QFETCH(bool, english);
        QFETCH(bool, miles);
        QFETCH(QStringList, fuel);
        QFETCH(QStringList, cost);
        const DistanceUnit d = miles ? DistanceUnit::Miles : DistanceUnit::Kilometres;
        // The caption comes first, then the six column titles; the currency sign is passed in by
        // the caller.
        const auto made = [&](SummaryChoice c) {
            return QStringList{summaryChoiceCaption(c, d, VolumeUnit::Litres, english, QStringLiteral("€"))} +
                   summaryHeaders(c, d, VolumeUnit::Litres, english);
        };
        QCOMPARE(made(SummaryChoice::Fuel), fuel);
        QCOMPARE(made(SummaryChoice::Cost), cost);
    }

    void window_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("fr") << false;
        QTest::newRow("en") << true;
    }

    void window()
    {
        QFETCH(bool, english);
        ContextOptions options;
        options.english = english;
        TestContext t(options);
        addVehicle(t, "Clio");
        addVehicle(t, "Zoe");
        addRecord(t, "Clio", fillUp(1000, 30, true, {2024, 3, 5}));
        addRecord(t, "Clio", fillUp(1500, 40, true, {2024, 4, 5}));
        addRecord(t, "Clio", fillUp(2000, 50, true, {2025, 3, 5}));
        addRecord(t, "Zoe", other(3, 700, 90, {2025, 3, 9}, "Péage"));

        // Building the window fills the year list and the vehicle list for the whole period.
        TForm_bilan w(*t.ctx);
        QCOMPARE(w.windowTitle(), english ? QString("Reports") : QString("Bilan annuel"));
        // After the every-year entry, the years come from the records, newest first.
        QCOMPARE(comboItems(*w.liste_annee), english ? QStringList({"[All]", "2025", "2024"})
                                                     : QStringList({"[Toutes]", "2025", "2024"}));
        // Thirteen entries: the every-month entry plus one per month, which puts March at index 3.
        QCOMPARE(w.liste_mois->count(), 13);
        QCOMPARE(w.Label_annee->text(), QString("Année :"));
        QVERIFY(w.LMDShapeButton2->isEnabled());
        // Zoe is listed before Clio although it was added after. Clio's 90 l over the 1000 km from
        // 1000 to 2000 gives 9,00, its 120 l in total, and a longest leg of 500.
        QCOMPARE(listed(w.liste_vehicule), QStringList({"Zoe|0|-|-|0,00|0", "Clio|1000|9,00|1,500|120,00|500"}));

        w.liste_mois->setCurrentIndex(3);  // March, every year
        // Setting the index emits no activated, which Qt sends only on user choice, so the test
        // emits it to make the window refresh.
        Q_EMIT w.liste_mois->activated(3);
        // March keeps two Clio fill-ups: 50 l over a single 1000 km leg gives 5,00 and an autonomy
        // of 1000.
        QCOMPARE(listed(w.liste_vehicule).at(1), QString("Clio|1000|5,00|1,500|80,00|1000"));

        w.type_liste->setItemIndex(1);
        // Item 1 switches the list to the cost columns; the click is emitted by hand, as with the
        // month list.
        Q_EMIT w.type_liste->itemClicked(1);
        QCOMPARE(headers(w.liste_vehicule).at(2), english ? QString("Fuel") : QString("Dépense carburant"));
        // Zoe's 90 is another expense with no distance, hence "-"; Clio's 120 over 1000 km gives
        // 0,12.
        QCOMPARE(listed(w.liste_vehicule), QStringList({"Zoe|0|0,00|90,00|90,00|-", "Clio|1000|120,00|0,00|120,00|0,12"}));

        w.liste_vehicule->header()->resizeSection(5, 130);
        // The button saves the column widths under "List_Bilan"; reading them back with all-1
        // defaults shows section 5 at the 130 just set.
        w.LMDShapeButton1Click();
        QCOMPARE(readListLayout(*t.store, "List_Bilan", {1, 1, 1, 1, 1, 1}).at(5), 130);
    }
};

QTEST_MAIN(TestYearlySummary)
#include "test_yearly_summary.moc"
