// The printed yearly summary, built without a window from the database as the command line
// builds it: the three memos of a vehicle's block, the title of the period, one block per
// vehicle in the vehicles' table order, whole on its page; rendered to PDF and read back.

#include "core/regional_format.h"
#include "stats/summary_report.h"
#include "tests/stats/records.h"
#include "tests/support/pdf_text.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kt;
using namespace kt::test;

namespace {

// A partial 10 l at 9800 km, then full tanks of 30 l at 10000 km and 40 l at 10500 km.
Records example()
{
    // The partial 10 l counts in the volume (80 l) and in the distance (700 km from 9800 km).
    // Consumption is measured only from the first full tank: 40 l over 500 km gives 8.00 per 100.
    return {fillUp(9800, 10, false), fillUp(10000, 30, true), fillUp(10500, 40, true)};
}

// Year and month 0 mean every year and every month, as the "[Toutes]" and "[Tous]" titles show.
// The French locale gives the decimal commas and € signs that most rows expect.
SummaryPrintSetup frenchSetup(int year = 0, int month = 0)
{
    SummaryPrintSetup s;
    s.year = year;
    s.month = month;
    s.locale = QLocale(QLocale::French, QLocale::France);
    return s;
}

// A fixed print date keeps the rendered page independent of the day the test runs; printed dates
// use the short format of the same locale.
report::RenderOptions options(const QLocale& locale)
{
    report::RenderOptions o;
    o.locale = locale;
    o.dateFormat = shortDateFormat(locale);
    o.printDate = QDate(2026, 3, 15);
    return o;
}

// An empty list stands for a report that could not be built or written, so the callers' page-count
// checks catch both failures.
QList<PdfPage> printed(TDataModule1& db, const SummaryPrintSetup& setup, const QTemporaryDir& dir)
{
    const auto run = buildSummaryReport(db, setup, options(setup.locale));
    if (!run)
        return {};
    const QString path = dir.filePath("bilan.pdf");
    if (!report::writePdf(run->report(), path))
        return {};
    return readPdf(path);
}

double topOf(const PdfPage& page, const QString& text)
{
    const PdfLine* line = page.find(text);
    // A result of -1 for missing text fails every "lower on the page" comparison, because tops
    // grow downwards.
    return line ? line->box.top() : -1.0;
}

}  // namespace

class TestSummaryReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void memos_data()
    {
        QTest::addColumn<Records>("records");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<QStringList>("fuel");
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<QString>("distance");

        // The 90 of maintenance at 10600 km widens the distance to 800 km, so 120 + 90 = 210 over
        // 800 gives 0,26 per km; the fuel memo is unchanged.
        QTest::newRow("fr, km and litres")
            << (example() << other(2, 10600, 90)) << false << false
            << QStringList{"Consommation (moyenne) : 8,00. Litres/100 Kms", "Prix du carburant (moyenne) : 1,500 €",
                           "Volume total de carburant : 80,00 Litres", "Autonomie (maximum) : 500 Kms"}
            << QStringList{"Dépenses carburant : 120,00 €", "Dépenses entretien : 90,00 €",
                           "Total dépenses : 210,00 €", "Prix de revient au Kms : 0,26 €"}
            << "Nombre de kilomètres parcourus :800";
        // Factor 1 gives consumption per unit, so 40 / 500 = 0.08, and 120 over 700 gives 0.17.
        // The distance memo keeps its French wording here.
        QTest::newRow("en, miles and gallons")
            << example() << true << true
            << QStringList{"Consumption (average) : 0.08. Gallons/Mile", "Cost (average) : 1.500 $",
                           "Total fuel volume : 80.00 Gallons", "Autonomy (Maximum) : 500 Miles"}
            << QStringList{"Fuel cost : 120.00 $", "Expenses cost : 0.00 $", "Total cost : 120.00 $",
                           "Price for one Miles : 0.17 $"}
            << "Nombre de kilomètres parcourus :700";
        // One fill-up: no consumption, no distance to share the costs over.
        QTest::newRow("nothing to average")
            << Records{fillUp(1000, 20, true)} << false << false
            << QStringList{"Consommation (moyenne) : -", "Prix du carburant (moyenne) : 1,500 €",
                           "Volume total de carburant : 20,00 Litres", "Autonomie (maximum) : 0 Kms"}
            << QStringList{"Dépenses carburant : 30,00 €", "Dépenses entretien : 0,00 €", "Total dépenses : 30,00 €",
                           "Prix de revient au Kms : - €"}
            << "Nombre de kilomètres parcourus :0";
        // A fill-up without its price counts in the costs only: the cost per distance covers
        // its reading, the distance driven of the fuel figures does not.
        QTest::newRow("costs over the readings of both passes")
            << Records{fillUp(10000, 30, true), fillUp(10500, 40, true), without(fillUp(11000, 10, true), "price")}
            << false << false
            << QStringList{"Consommation (moyenne) : 8,00. Litres/100 Kms", "Prix du carburant (moyenne) : 1,500 €",
                           "Volume total de carburant : 70,00 Litres", "Autonomie (maximum) : 500 Kms"}
            << QStringList{"Dépenses carburant : 120,00 €", "Dépenses entretien : 0,00 €",
                           "Total dépenses : 120,00 €", "Prix de revient au Kms : 0,12 €"}
            << "Nombre de kilomètres parcourus :500";
    }

    void memos()
    {
        QFETCH(Records, records);
        QFETCH(bool, english);
        QFETCH(bool, imperial);
        QFETCH(QStringList, fuel);
        QFETCH(QStringList, costs);
        QFETCH(QString, distance);
        SummaryPrintSetup s = frenchSetup();
        s.english = english;
        // Imperial rows also use the United States locale, which explains the decimal points and $
        // signs in their lines.
        if (imperial) {
            s.distance = DistanceUnit::Miles;
            s.volume = VolumeUnit::Gallons;
            s.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        }
        // A factor of 100 gives consumption per 100 distance units and a factor of 1 gives it per
        // unit, matching the "Litres/100 Kms" and "Gallons/Mile" captions.
        const int factor = imperial ? 1 : 100;
        const SummaryMemos m = summaryMemos(summaryFigures("V", records, {}, factor), s);
        // The memo lines are joined with CRLF, so splitting on it lets the test compare them line
        // by line.
        QCOMPARE(m.fuel.split("\r\n"), fuel);
        QCOMPARE(m.costs.split("\r\n"), costs);
        QCOMPARE(m.distance, distance);
    }

    void printedSummary_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("clioDistance");

        // Over every period Clio runs from 9800 km to the maintenance at 11000 km, 1200 in all.
        QTest::newRow("fr, every year and month")
            << 0 << 0 << false << QStringList{"Rapport - Année : [Toutes]", "(Mois : [Tous])"}
            << QStringList{"Bilan consommation carburant :", "Bilan des dépenses :"}
            << "Nombre de kilomètres parcourus :1200";
        // Only the example fill-ups fall in this period, so Clio's distance is 10500 − 9800 = 700;
        // the maintenance record is dated outside it.
        QTest::newRow("fr, June 2025")
            << 2025 << 6 << false << QStringList{"Rapport - Année : 2025", "(Mois : Juin)"}
            << QStringList{"Bilan consommation carburant :", "Bilan des dépenses :"}
            << "Nombre de kilomètres parcourus :700";
        // No Clio record falls in March, so both blocks read 0. English changes the column titles
        // but not the distance line.
        QTest::newRow("en, every year, March")
            << 0 << 3 << true << QStringList{"Report - Year : [All]", "(Month : March)"}
            << QStringList{"Fuel Reporting :", "Other :"} << "Nombre de kilomètres parcourus :0";
    }

    void printedSummary()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, english);
        QFETCH(QStringList, title);
        QFETCH(QStringList, labels);
        QFETCH(QString, clioDistance);
        TestContext t;
        addVehicle(t, "Zoé");
        addVehicle(t, "Clio");
        for (const LogbookRecord& r : example())
            addRecord(t, "Clio", r);
        // This record's own date keeps it out of the June and March periods.
        addRecord(t, "Clio", other(2, 11000, 200, QDate(2026, 2, 1)));
        QTemporaryDir dir;
        SummaryPrintSetup setup = frenchSetup(year, month);
        setup.english = english;
        const QList<PdfPage> pages = printed(*t.db, setup, dir);
        // Both blocks fit on one page; an empty list here would mean the build or the PDF writing
        // failed.
        QCOMPARE(pages.size(), 1);
        const PdfPage& page = pages[0];

        // The title on two lines, one under the other, in the page header.
        QVERIFY2(page.find(title[0]) && page.find(title[1]), qPrintable(page.texts().join('\n')));
        QVERIFY(topOf(page, title[0]) < topOf(page, title[1]));
        // Tops grow downwards, so the second title line must start within 1.3 × 72 = 93.6 of the
        // page top, inside the header.
        QVERIFY(topOf(page, title[1]) < 1.3 * 72);

        // One block per vehicle in the table's order (the list shows them the other way round),
        // each with its two column titles and its memos under its name.
        const double zoe = topOf(page, "Zoé");
        const double clio = topOf(page, "Clio");
        // Zoé, added first, prints first, below 1.6 × 72 = 115.2 and so clear of the header.
        QVERIFY(zoe > 1.6 * 72 && clio > zoe);
        for (const QString& label : labels) {
            const auto found = page.findAll(label);
            QCOMPARE(found.size(), 2);
            // The first match must lie between the two names and the second below Clio, giving one
            // title per block.
            QVERIFY(found[0]->box.top() > zoe && found[0]->box.top() < clio);
            QVERIFY(found[1]->box.top() > clio);
        }
        const auto distances = page.findAll("Nombre de kilomètres parcourus :");
        QCOMPARE(distances.size(), 2);
        // Zoé's block comes first and, having no records, covers no distance.
        QCOMPARE(distances[0]->text, QString("Nombre de kilomètres parcourus :0"));
        QCOMPARE(distances[1]->text, clioDistance);
        // Zoé has no record: its averages are "-" (a line with a "-" holds no figure).
        const PdfLine* zoeConsumption = page.find(english ? "Consumption (average) : -" : "Consommation (moyenne) : -");
        QVERIFY(zoeConsumption && zoeConsumption->box.top() < clio);
    }

    // Blocks that do not fit go whole to the next page.
    void blocksNeverSplit()
    {
        // Nine vehicles without records give nine equal blocks, more than one page holds, so they
        // must spread over exactly two pages.
        TestContext t;
        QStringList names;
        for (int i = 1; i <= 9; ++i) {
            names << QString("Auto %1").arg(i);
            addVehicle(t, names.last());
        }
        QTemporaryDir dir;
        const QList<PdfPage> pages = printed(*t.db, frenchSetup(), dir);
        QCOMPARE(pages.size(), 2);
        QStringList seen;
        // Each page must hold as many distance lines and cost-per-km lines as vehicle names. A
        // block cut at the page break would leave a name without its memos, or memos without their
        // name.
        for (const PdfPage& page : pages) {
            int blocks = 0;
            for (const QString& name : names)
                if (page.find(name)) {
                    seen << name;
                    ++blocks;
                }
            QVERIFY(blocks > 0);
            QCOMPARE(int(page.findAll("Nombre de kilomètres parcourus :").size()), blocks);
            QCOMPARE(int(page.findAll("Prix de revient au Kms").size()), blocks);
        }
        // Each name appears once and in the order added, so no block is lost or repeated across
        // the break.
        QCOMPARE(seen, names);
    }

    void noVehicleNoReport()
    {
        TestContext t;
        // With no vehicle, the builder returns an empty result instead of a blank report.
        QVERIFY(!buildSummaryReport(*t.db, frenchSetup(), options(QLocale())));
    }
};

QTEST_MAIN(TestSummaryReport)
#include "test_summary_report.moc"
