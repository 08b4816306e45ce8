// The consumption report: the four statistics per vehicle, the distances, and the window.

#include "core/settings_loader.h"
#include "core/settings_store.h"
#include "entries/ui/entry_widgets.h"
#include "stats/fuel_report.h"
#include "stats/ui/form_rapport.h"
#include "tests/stats/records.h"
#include "tests/support/controls.h"

#include <QHeaderView>
#include <QTest>

using namespace kt;
using namespace kt::test;

namespace {

// "last|this year|min|max|average|last ten" as the list writes them, blanks trimmed.
QString figures(const Records& records, ReportStatistic statistic, int factor = 100, int year = 2026)
{
    // Builds the line of a vehicle named "V", formats it in the C locale, then drops the first
    // column, the name, and trims the padding off the rest.
    QStringList columns = reportColumns(reportLine("V", records, statistic, year, factor), statistic, QLocale::c());
    columns.removeFirst();
    for (QString& c : columns)
        c = c.trimmed();
    return columns.join('|');
}

// Thirteen full tanks from 1000 to 7000 km: twelve legs and a last reading of 7000.
Records twelveFullTanks()
{
    // Legs of 500 km on 30 + i litres: consumptions 6.20 ... 8.40 after the first tank.
    Records r;
    for (int i = 0; i < 13; ++i)
        r << fillUp(1000 + 500 * i, 30 + i, true);
    return r;
}

}  // namespace

// Registers the enum so addColumn and QFETCH can carry it in a QVariant.
Q_DECLARE_METATYPE(kt::ReportStatistic)

class TestFuelReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Default dates are 1 June 2025 and figures() reports year 2026, so the second column is 0 in
    // every row here.
    void statistics_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<ReportStatistic>("statistic");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("expected");
        const auto C = ReportStatistic::Consumption;
        const auto D = ReportStatistic::Distance;

        // No records: readings 0 and statistics 0.00.
        QTest::newRow("no fill-up") << Records{} << C << 100 << "0|0|0.00|0.00|0.00|0.00";
        // The first full tank starts the measure: the partial 10 l before it is not counted.
        QTest::newRow("partial before the first full tank")
            << Records{fillUp(9800, 10, false), fillUp(10000, 30, true), fillUp(10500, 40, true)} << C << 100
            << "10500|0|8.00|8.00|8.00|0.00";
        // The partial's 10 l joins its leg: (10 + 30) / 500 × 100 = 8.00.
        QTest::newRow("partial inside a leg counts")
            << Records{fillUp(1000, 30, true), fillUp(1300, 10, false), fillUp(1500, 30, true)} << C << 100
            << "1500|0|8.00|8.00|8.00|0.00";
        // Two full tanks at the same reading: no value, the average keeps 8.00.
        QTest::newRow("zero distance counts nothing")
            << Records{fillUp(1000, 30, true), fillUp(1500, 40, true), fillUp(1500, 5, true), fillUp(2000, 30, true)}
            << C << 100 << "2000|0|6.00|8.00|7.00|0.00";
        // Factor 1 gives litres per unit of distance: 40 / 500 = 0.08.
        QTest::newRow("miles or gallons: per unit")
            << Records{fillUp(1000, 30, true), fillUp(1500, 40, true)} << C << 1 << "1500|0|0.08|0.08|0.08|0.00";
        // Min 6.20 and max 8.40 over all twelve legs, mean 7.30; the last ten legs run 6.60 to
        // 8.40, mean 7.50.
        QTest::newRow("last ten of twelve") << twelveFullTanks() << C << 100 << "7000|0|6.20|8.40|7.30|7.50";
        // Counting the priceless partial would give (10 + 40) / 500 × 100 = 10.00; dropping it
        // whole leaves 8.00.
        QTest::newRow("incomplete fill-up skipped entirely")
            << Records{fillUp(1000, 30, true), without(fillUp(1200, 10, false), "price"), fillUp(1500, 40, true)}
            << C << 100 << "1500|0|8.00|8.00|8.00|0.00";
        // Prices take three decimals: (1.499 + 1.601) / 2 = 1.550, and the last reading is the
        // partial's 1200.
        QTest::newRow("price")
            << Records{fillUp(1000, 30, true, {2025, 1, 1}, 1.499), fillUp(1200, 10, false, {2025, 2, 1}, 1.601)}
            << ReportStatistic::Price << 100 << "1200|0|1.499|1.601|1.550|0.000";
        // The leg with a partial in it is no measure of a tank's range.
        QTest::newRow("distance skips legs with a partial")
            << Records{fillUp(1000, 30, true), fillUp(1500, 30, true), fillUp(1700, 10, false), fillUp(2000, 30, true),
                       fillUp(2300, 20, true), fillUp(2300, 1, true)}
            << D << 100 << "2300|0|300.00|500.00|400.00|0.00";
        // A full tank after a missed fill-up measures nothing; the next measure starts there.
        QTest::newRow("consumption after a missed fill-up") << missedGap() << C << 100 << "2400|0|6.00|6.00|6.00|0.00";
        // The leg into the tank after the gap, 1000 to 1900, is dropped; only 1900 to 2400 = 500
        // remains.
        QTest::newRow("distance after a missed fill-up")
            << Records{fillUp(1000, 30, true), afterMissed(1900, 40), fillUp(2400, 25, true)} << D << 100
            << "2400|0|500.00|500.00|500.00|0.00";
        // The tank after the gap was still filled up to the brim.
        QTest::newRow("volume after a missed fill-up") << missedGap() << ReportStatistic::Volume << 100
                                                       << "2400|0|25.00|40.00|31.67|0.00";
        // Only full tanks count: 30 and 40 average 35.00, the 10 l partial left out; missedGap's
        // full tanks 30, 40 and 25 above give 31.67.
        QTest::newRow("volume of full tanks")
            << Records{fillUp(1000, 30, true), fillUp(1200, 10, false), fillUp(1500, 40, true)}
            << ReportStatistic::Volume << 100 << "1500|0|30.00|40.00|35.00|0.00";
    }

    void statistics()
    {
        QFETCH(Records, records);
        QFETCH(ReportStatistic, statistic);
        QFETCH(int, factor);
        QFETCH(QString, expected);
        QCOMPARE(figures(records, statistic, factor), expected);
    }

    // The expected text is the last reading and the distance in report year 2026.
    void distanceThisYear_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<QString>("lastAndThisYear");

        // The leg from last year's last fill-up into this year counts.
        QTest::newRow("across the new year")
            << Records{fillUp(1000, 30, true, {2025, 12, 1}), fillUp(1500, 30, true, {2026, 1, 10}),
                       fillUp(2100, 30, false, {2026, 2, 1})}
            << "2100|1100";
        // Both readings in 2026: 1800 − 1000 = 800.
        QTest::newRow("first fill-up this year")
            << Records{fillUp(1000, 30, true, {2026, 1, 2}), fillUp(1800, 30, true, {2026, 2, 1})} << "1800|800";
        // The undated 1400 reading changes nothing: still 800.
        QTest::newRow("undated fill-up passed over")
            << Records{fillUp(1000, 30, true, {2026, 1, 2}), without(fillUp(1400, 30, true), "date"),
                       fillUp(1800, 30, true, {2026, 2, 1})}
            << "1800|800";
        // Readings dated 1 June 2025 give no distance in 2026.
        QTest::newRow("nothing this year") << Records{fillUp(1000, 30, true), fillUp(1800, 30, true)} << "1800|0";
    }

    // Every statistic carries the same first two columns; Price is used and the rest cut off with
    // section.
    void distanceThisYear()
    {
        QFETCH(Records, records);
        QFETCH(QString, lastAndThisYear);
        QCOMPARE(figures(records, ReportStatistic::Price).section('|', 0, 1), lastAndThisYear);
    }

    // Captions name the units: kilometres give "Litres/100 Kms", miles "Liters/Mile".
    void captions_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QStringList>("captions");
            QTest::newRow("fr km") << false << false
                               << QStringList{"Consommation (Litres/100 Kms)", "Prix du Litre (€)", "Autonomie (Kms)",
                                              "Volume pris (Litres)"};
        QTest::newRow("en miles") << true << true
                                  << QStringList{"Consumption (Liters/Mile)", "Price of Liter (€)", "Autonomy (Miles)",
                                                 "Volume (Liters)"};
    }

    // ReportStatistic(0) to (3) must follow the caption order consumption, price, distance,
    // volume; the volume unit stays litres in both rows.
    void captions()
    {
        QFETCH(bool, english);
        QFETCH(bool, miles);
        QFETCH(QStringList, captions);
        QStringList made;
        for (int i = 0; i < 4; ++i)
            made << reportStatisticCaption(ReportStatistic(i), miles ? DistanceUnit::Miles : DistanceUnit::Kilometres,
                                           VolumeUnit::Litres, english, QStringLiteral("€"));
        QCOMPARE(made, captions);
    }

    // The window: vehicles in the reverse of table order, every statistic from one reading,
    // the widths kept on OK.
    void window_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("fr") << false;
        QTest::newRow("en") << true;
    }

    // Zoe's 24 l over 900 − 500 = 400 km gives 6.00 and a second column of 400; Clio's distance
    // counts from the 9800 partial, 10500 − 9800 = 700, while its consumption from 10000 is 8.00.
    void window()
    {
        QFETCH(bool, english);
        ContextOptions options;
        options.english = english;
        TestContext t(options);
        addVehicle(t, "Clio");
        addVehicle(t, "Zoe");
        // Vide has no record and lists as zeros.
        addVehicle(t, "Vide");
        for (const LogbookRecord& r : {fillUp(9800, 10, false, {2026, 1, 2}), fillUp(10000, 30, true, {2026, 1, 9}),
                                       fillUp(10500, 40, true, {2026, 2, 1})})
            addRecord(t, "Clio", r);
        addRecord(t, "Zoe", fillUp(500, 20, true, {2025, 3, 1}, 1.6));
        addRecord(t, "Zoe", fillUp(900, 24, true, {2026, 3, 1}, 1.7));
        addRecord(t, "Zoe", other(2, 5000, 300, {2026, 3, 2}));  // not a fill-up: no reading of the report

        TForm_rapport w(*t.ctx);
        QCOMPARE(w.windowTitle(), english ? QString("Fuel usage statistics") : QString("Statistiques sur la consommation"));
        QCOMPARE(headers(w.liste_vehicule).at(6), english ? QString("last 10 fill up") : QString("10 derniers pleins"));
        // The fixture's regional formats are French: decimal comma in both languages.
        QCOMPARE(listed(w.liste_vehicule),
                 QStringList({"Vide|0|0|0,00|0,00|0,00|0,00", "Zoe|900|400|6,00|6,00|6,00|0,00",
                              "Clio|10500|700|8,00|8,00|8,00|0,00"}));

        // After the click signal on item 1 the list shows prices: Zoe's 1.600 and 1.700, mean
        // 1.650.
        control<RadioGroup>(w, "type_liste")->setItemIndex(1);
        Q_EMIT w.type_liste->itemClicked(1);
        QCOMPARE(listed(w.liste_vehicule).at(1), QString("Zoe|900|400|1,600|1,700|1,650|0,000"));

        // The first column widened to 140 is stored by OK under "List_Report" and read back from
        // the store.
        w.liste_vehicule->header()->resizeSection(0, 140);
        w.LMDShapeButton1Click();
        QCOMPARE(readListLayout(*t.store, "List_Report", {1, 1, 1, 1, 1, 1, 1}).at(0), 140);
        QVERIFY(t.prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestFuelReport)
#include "test_fuel_report.moc"
