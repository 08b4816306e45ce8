// The chart points of the five kinds, and the charts window.

#include "entries/ui/entry_widgets.h"
#include "stats/chart_series.h"
#include "stats/ui/form_courbe.h"
#include "tests/stats/records.h"
#include "tests/support/controls.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>

using namespace kt;
using namespace kt::test;

namespace {

// Joins the values with two decimals and a space, each after its label and '=' when withLabels is
// set; an empty list gives "", and {("a", 6), ("b", 8)} with labels gives "a=6.00 b=8.00".
QString values(const QList<ChartPoint>& points, bool withLabels = false)
{
    QStringList out;
    for (const ChartPoint& p : points)
        out << (withLabels ? p.label + QLatin1Char('=') : QString()) + QString::number(p.value, 'f', 2);
    return out.join(' ');
}

// Day defaults to 10, so d(2025, 1) is 10 January 2025.
QDate d(int y, int m, int day = 10)
{
    return QDate(y, m, day);
}

}  // namespace

// Data-driven checks of the chart functions on in-memory records in the C locale, then the charts
// window on the fixture's database.
class TestCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives records, a year (0 keeps every year) and the expected points; a lone full
    // tank has no leg, so no point.
    void consumption_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("points");
        QTest::newRow("a single full tank") << Records{fillUp(1000, 30, true)} << 0 << "";
        // Only 10000 to 10500 measures: 40 l over 500 km × 100 = 8.00; the 10 l partial before the
        // first full tank is left out.
        QTest::newRow("partial before the first full tank")
            << Records{fillUp(9800, 10, false), fillUp(10000, 30, true), fillUp(10500, 40, true)} << 0 << "8.00";
        // A full tank at the previous one's reading is no measure: no point of 0 drags the average.
        QTest::newRow("two full tanks at one reading")
            << Records{fillUp(1000, 30, true), fillUp(1500, 40, true), fillUp(1500, 5, true), fillUp(2000, 30, true)}
            << 0 << "8.00 6.00";
        // Year 2025 keeps only 6.00 (30 l over 500 km, to February); the 8.00 leg starting at the
        // December 2024 tank is not shown.
        QTest::newRow("one year") << Records{fillUp(1000, 30, true, d(2024, 12)), fillUp(1500, 40, true, d(2025, 1)),
                                             fillUp(2000, 30, true, d(2025, 2))}
                                  << 2025 << "6.00";
        // Counting the undated 99 l would give (99 + 40) / 500 × 100 = 27.80; it is passed over,
        // leaving 8.00.
        QTest::newRow("undated fill-up passed over")
            << Records{fillUp(1000, 30, true), without(fillUp(1200, 99, false), "date"), fillUp(1500, 40, true)} << 0
            << "8.00";
        // The 40 l full tank after the gap yields no point of its own.
        QTest::newRow("no point over a missed fill-up") << missedGap() << 0 << "6.00";
    }

    // Factor 100 gives litres per 100 km; QLocale::c() keeps a decimal point in the compared text.
    void consumption()
    {
        QFETCH(Records, records);
        QFETCH(int, year);
        QFETCH(QString, points);
        QCOMPARE(values(consumptionPoints(records, year, 100, QLocale::c())), points);
    }

    // Bars read "label fuel/other": fuel sums fill-up amounts (20 l × 1.5 = 30.00), other sums the
    // kind 2 and 3 amounts.
    void spending_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("bars");
        // January met again after February in odometer order: a second pair of bars.
        QTest::newRow("January, February, January")
            << Records{fillUp(1000, 20, true, d(2025, 1)), other(2, 1100, 80, d(2025, 1)),
                       fillUp(1500, 30, true, d(2025, 2)), fillUp(1900, 10, false, d(2025, 1, 30))}
            << 0 << QStringList{"Jan 2025 30.00/80.00", "Feb 2025 45.00/0.00", "Jan 2025 15.00/0.00"};
        // The December 2024 fill-up drops out, leaving March's 12.00 expense with no fuel.
        QTest::newRow("year chosen") << Records{fillUp(1000, 20, true, d(2024, 12)), other(3, 1100, 12, d(2025, 3))}
                                     << 2025 << QStringList{"Mar 2025 0.00/12.00"};
        // A fill-up with no amount adds no bar at all, not even a zero one.
        QTest::newRow("no amount") << Records{without(fillUp(1000, 20, true), "amount")} << 0 << QStringList{};
    }

    void spending()
    {
        QFETCH(Records, records);
        QFETCH(int, year);
        QFETCH(QStringList, bars);
        QStringList made;
        for (const MonthBars& b : monthlySpending(records, year, QLocale::c()))
            made << QString("%1 %2/%3").arg(b.label).arg(b.fuel, 0, 'f', 2).arg(b.other, 0, 'f', 2);
        QCOMPARE(made, bars);
    }

    // Only kind 3 records with a category count: the uncategorised 25 and the kind 2 Péage 99 are
    // absent, and year 0 sums Péage 40 + 10 = 50.00.
    void categories()
    {
        const Records records{other(3, 1000, 40, d(2025, 1), "Péage"), other(3, 1100, 25, d(2025, 2)),
                              other(3, 1200, 60, d(2025, 3), "Assurance"), other(3, 1300, 10, d(2024, 3), "Péage"),
                              other(2, 1400, 99, d(2025, 3), "Péage")};
        QCOMPARE(values(categorySpending(records, 0), true), QString("Assurance=60.00 Péage=50.00"));
        QCOMPARE(values(categorySpending(records, 2024), true), QString("Péage=10.00"));
    }

    // Each year spans its first to its last reading, the maintenance one included: 2024 is 5000 −
    // 1000 = 4000, 2025 is 9000 − 6000 = 3000, and 2026, with one reading, has no point.
    void distance_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("points");
        const Records years{fillUp(1000, 30, true, d(2024, 2)), other(2, 5000, 50, d(2024, 11)),
                            fillUp(6000, 30, true, d(2025, 1)), fillUp(9000, 30, true, d(2025, 6)),
                            fillUp(9500, 30, true, d(2026, 1))};
        QTest::newRow("per year") << years << 0 << "2024=4000.00 2025=3000.00";
        // In odometer order the 31 January reading at 3000 comes after February; January stays
        // 1800 − 1000 = 800, February 2900 − 2000 = 900, and March, with one reading, has no
        // point.
        QTest::newRow("per month of a year")
            << Records{fillUp(1000, 30, true, d(2025, 1, 2)), fillUp(1800, 30, true, d(2025, 1, 30)),
                       fillUp(2000, 30, true, d(2025, 2, 2)), fillUp(2900, 30, true, d(2025, 2, 25)),
                       fillUp(3000, 30, true, d(2025, 1, 31)), fillUp(3500, 30, true, d(2025, 3, 5))}
            << 2025 << "Jan 2025=800.00 Feb 2025=900.00";
        QTest::newRow("nothing") << Records{} << 0 << "";
    }

    void distance()
    {
        QFETCH(Records, records);
        QFETCH(int, year);
        QFETCH(QString, points);
        QCOMPARE(values(distancePoints(records, year, QLocale::c()), true), points);
    }

    // An empty list averages to 0.0; (6 + 8 + 10) / 3 = 8.0.
    void average()
    {
        QCOMPARE(averageOf({}), 0.0);
        QCOMPARE(averageOf({{"a", 6.0}, {"b", 8.0}, {"c", 10.0}}), 8.0);
    }

    // The window draws each kind for the chosen vehicle; a last vehicle gone leaves the chart
    // empty with a word why.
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
        // Three full tanks give two legs, 40 l and 30 l over 500 km: 8.00 and 6.00.
        addRecord(t, "Zoe", fillUp(1000, 30, true, d(2025, 1)));
        addRecord(t, "Zoe", fillUp(1500, 40, true, d(2025, 2)));
        addRecord(t, "Zoe", fillUp(2000, 30, true, d(2025, 3)));
        addRecord(t, "Zoe", other(3, 2100, 45, d(2025, 3), "Péage"));
        // The window opens on the vehicle named by lastCar.
        t.settings.lastCar = "Zoe";

        TForm_courbe w(*t.ctx);
        QChart* chart = w.Chart_conso->chart();
        // findChild returns null when no series has that name, which the checks after the vehicle
        // change rely on.
        auto series = [&](const char* name) {
            return chart->findChild<QLineSeries*>(QLatin1String(name));
        };
        QCOMPARE(w.liste_vehicule->currentText(), QString("Zoe"));
        QCOMPARE(chart->title(), english ? QString("Fuel consumption graphic") : QString("Evolution de la consommation"));
        QVERIFY(series("Series1"));
        QCOMPARE(series("Series1")->count(), 2);
        // Series5 starts at 7.0, the mean (8 + 6) / 2 of the two points.
        QCOMPARE(series("Series5")->at(0).y(), 7.0);
        QVERIFY(!chart->legend()->isVisible());
        QVERIFY(w.Label_vide->isHidden());
        QVERIFY(w.LMDShapeButton2->isEnabled());

        // Index 2 gives monthly bars: Series2 holds fuel for January to March (45, 60, 45),
        // Series3 the other spending, whose March bar is the 45 Péage.
        w.type_courbe->setItemIndex(2);
        w.Type_courbeClick();
        auto* fuel = chart->findChild<QBarSet*>("Series2");
        QVERIFY(fuel);
        QCOMPARE(fuel->count(), 3);
        QCOMPARE(chart->findChild<QBarSet*>("Series3")->at(2), 45.0);
        QVERIFY(chart->legend()->isVisible());

        w.type_courbe->setItemIndex(4);
        w.Type_courbeClick();
        QCOMPARE(chart->title(), english ? QString("Mileage/year") : QString("Distances parcourues/an"));
        QCOMPARE(series("Series1")->count(), 1);
        // One point, 2100 − 1000 = 1100: the expense's reading at 2100 counts.
        QCOMPARE(series("Series1")->at(0).y(), 1100.0);

        // The other vehicle has no record: nothing drawn, a word why; it becomes the last vehicle.
        w.liste_vehicule->setCurrentIndex(0);
        w.Type_courbeClick();
        QCOMPARE(t.settings.lastCar, QString("Clio"));
        QVERIFY(!series("Series1"));
        QVERIFY(!w.Label_vide->isHidden());

        // A lastCar naming no vehicle leaves the combo at -1, the chart without series and the
        // label with a text.
        t.settings.lastCar = "Gone";
        TForm_courbe gone(*t.ctx);
        QCOMPARE(gone.liste_vehicule->currentIndex(), -1);
        QVERIFY(gone.Chart_conso->chart()->series().isEmpty());
        QVERIFY(!gone.Label_vide->text().isEmpty());
    }
};

QTEST_MAIN(TestCharts)
#include "test_charts.moc"
