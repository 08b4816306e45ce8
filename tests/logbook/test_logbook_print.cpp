// The printed logbook: which reports the record-kind filter runs, the rows and running totals
// of the fill-up list, the maintenance list's descriptions and comments, the titles and
// parameters in both languages and units; the records come from the test database through
// the list's own query, the pages are rendered to PDF and read back with pdftotext.

#include "core/regional_format.h"
#include "logbook/logbook_print.h"
#include "logbook/logbook_repository.h"
#include "platform/report/report.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/fixture.h"
#include "tests/support/pdf_text.h"

#include <QTest>

#include <algorithm>

using namespace kt;
using kt::test::PdfLine;
using kt::test::PdfPage;

namespace {

// Builds a French setup for a vehicle: all years ("[Toutes]"), the given record-kind filter, a
// French locale and a fixed today of 15 March 2026, which is the date a record without a date
// prints (see noConsumptionAndEmptyFields).
LogbookPrintSetup frenchSetup(const QString& vehicle, KindFilter filter = KindFilter::All)
{
    LogbookPrintSetup s;
    s.vehicle = vehicle;
    s.yearText = "[Toutes]";
    s.filter = filter;
    s.today = QDate(2026, 3, 15);
    s.locale = QLocale(QLocale::French, QLocale::France);
    return s;
}

// Render options for a locale, with that locale's short date format and the print date pinned to
// the same day as frenchSetup's today.
report::RenderOptions options(const QLocale& locale)
{
    report::RenderOptions o;
    o.locale = locale;
    o.dateFormat = shortDateFormat(locale);
    o.printDate = QDate(2026, 3, 15);
    return o;
}

// Every report the print runs, rendered to a PDF of its own: template name -> pages.
struct Printed {
    // Template names in the order the print handed the reports over; pages and params use the same
    // index for the same report.
    QStringList names;
    QList<QList<PdfPage>> pages;
    QList<report::ReportParams> params;  // as they stood after the run

    // Finds a report's pages by template name; every caller asks only for a name that the filter
    // it checks prints.
    const QList<PdfPage>& of(const QString& name) const { return pages[names.indexOf(name)]; }
};

// Runs printLogbook and, for each report it hands back, writes <template name>.pdf into dir, reads
// the pages back and copies the report's parameters after the PDF is written, so values set while
// rendering, such as the totals labels, are captured.
Printed print(const QList<LogbookRecord>& records, const LogbookPrintSetup& setup, const QTemporaryDir& dir)
{
    Printed printed;
    // The render options follow the setup's own locale, so dates and numbers print the way that
    // locale writes them.
    printLogbook(records, setup, options(setup.locale), [&](report::Report& report) {
        const QString name = report.reportTemplate().name;
        const QString path = dir.filePath(name + ".pdf");
        // A failed write ends only this callback, not print; QTest still records the failure.
        QVERIFY(report::writePdf(report, path));
        printed.names << name;
        printed.pages << test::readPdf(path);
        printed.params << report.params();
    });
    return printed;
}

// The words of the page at the height of the line holding text, from left to right.
QStringList rowOf(const PdfPage& page, const QString& text)
{
    // Without a line holding the text the row is empty, so a QCOMPARE against the expected words
    // fails instead of crashing.
    const PdfLine* anchor = page.find(text);
    if (!anchor)
        return {};
    QList<test::PdfWord> found;
    // A table row can come back as several lines, one per group of columns, so every line whose
    // top lies within 2 points of the anchor's top counts as part of the row.
    for (const PdfLine& line : page.lines)
        if (qAbs(line.box.top() - anchor->box.top()) < 2.0)
            found << line.words;
    // Sorting by left edge puts the cells back in column order, whatever order the lines came in.
    std::sort(found.begin(), found.end(),
              [](const test::PdfWord& a, const test::PdfWord& b) { return a.box.left() < b.box.left(); });
    QStringList words;
    for (const auto& w : found)
        words << w.text;
    return words;
}

// Four fill-ups of Clio over 500 km: a full tank at 10000 opens the measure and one at 10500
// closes it, with two partial fills between. The litres counted are 10 + 15 + 20 = 45, and the
// costs are 72 + 18 + 27 + 34 = 151.
void seedConsumption(test::LogbookSeed& seed)
{
    seed.vehicle("Clio");
    // Only this first full fill and the last one carry a driver, a place and a route; the partials
    // carry none.
    seed.fill("Clio", 10000, QDate(2025, 11, 2), 40, 1.80, true, "Paul", "Total Lyon", "Ville");
    seed.fill("Clio", 10200, QDate(2025, 11, 20), 10, 1.80, false);
    seed.fill("Clio", 10350, QDate(2025, 12, 5), 15, 1.80, false);
    seed.fill("Clio", 10500, QDate(2026, 1, 10), 20, 1.70, true, "Marie", "Aire de Beaune", "Autoroute");
}

}  // namespace

class TestLogbookPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The filter goes through the data table as an int and is cast back with KindFilter; the
    // expected lists give the reports in the order they run, fill-ups first.
    void filterChoosesTheReports_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("all") << int(KindFilter::All) << QStringList({"Report_Plein", "Report_Entretien"});
        QTest::newRow("fill-ups") << int(KindFilter::FillUps) << QStringList({"Report_Plein"});
        QTest::newRow("maintenance") << int(KindFilter::MaintenanceAndExpenses) << QStringList({"Report_Entretien"});
    }

    void filterChoosesTheReports()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, reports);
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seedConsumption(seed);
        // A maintenance record gives the maintenance report something to print when the filter
        // allows it.
        seed.maintenance("Clio", 10600, QDate(2026, 2, 1), 90, true, "");
        // Year 0 goes with the "[Toutes]" year text; yearSelectedStartsWithAFirstFillUp passes
        // 2026 instead.
        const auto records = loadLogbook(*t.db, "Clio", KindFilter(filter), 0);
        QStringList ran;
        // The callback only records names, so no PDF is written and the default locale is enough
        // here.
        printLogbook(records, frenchSetup("Clio", KindFilter(filter)), options(QLocale()),
                     [&](report::Report& r) { ran << r.reportTemplate().name; });
        QCOMPARE(ran, reports);

        // An empty list prints nothing.
        ran.clear();
        // With the same filter and no record, no report reaches the callback at all.
        printLogbook({}, frenchSetup("Clio", KindFilter(filter)), options(QLocale()),
                     [&](report::Report& r) { ran << r.reportTemplate().name; });
        QVERIFY(ran.isEmpty());
    }

    void fillUpRowsAndTotals()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seedConsumption(seed);
        QTemporaryDir dir;
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::FillUps, 0),
                                frenchSetup("Clio", KindFilter::FillUps), dir);
        QCOMPARE(p.names, QStringList({"Report_Plein"}));
        const QList<PdfPage>& pages = p.of("Report_Plein");
        // Four rows and the totals fit on one page.
        QCOMPARE(pages.size(), 1);
        const PdfPage& page = pages[0];

        // Increasing odometer; the titles of both languages' distance unit in French.
        QCOMPARE(rowOf(page, "Kilométrage"),
                 QStringList({"Date", "Kilométrage", "Parcourus", "Prix", "du", "Litre", "#", "Litres", "Montant",
                              "plein", "Consommation", "Type", "Chauffeur"}));
        // The first full fill has no distance, a price with three decimals, 40 × 1,80 = 72,00, no
        // consumption and the status "Premier plein", followed by its route and driver.
        QCOMPARE(rowOf(page, "10000"),
                 QStringList({"02/11/2025", "10000", "0", "1,800", "40,00", "72,00", "Premier", "plein", "Ville", "Paul"}));
        // A partial fill has neither a distance nor a consumption, and this one was seeded without
        // a route or driver, so the row ends at its status.
        QCOMPARE(rowOf(page, "10200"), QStringList({"20/11/2025", "10200", "0", "1,800", "10,00", "18,00", "Plein",
                                                     "incomplet"}));
        // (10 + 15 + 20) x 100 / 500 = 9.00 over 500 km.
        QCOMPARE(rowOf(page, "10500"), QStringList({"10/01/2026", "10500", "500", "1,700", "20,00", "34,00", "9,00",
                                                     "Autoroute", "Marie"}));
        // The places are not among their row's words; they are looked for anywhere on the page.
        QVERIFY(page.find("Aire de Beaune"));
        QVERIFY(page.find("Total Lyon"));
        // The place sits on the second line of its row.
        QVERIFY(page.find("Aire de Beaune")->box.top() > page.find("10500")->box.bottom());

        // The currency symbol comes from the French locale rather than being typed into the
        // expected text.
        const QString euro = QLocale(QLocale::French, QLocale::France).currencySymbol();
        // 151,00 is the sum of all four fill-ups' costs; unlike the consumption, it includes the
        // first full tank.
        QVERIFY(page.find("Total des dépenses en carburants : 151,00 " + euro));
        QVERIFY(page.find("Consommation moyenne : 9,00 Litres/100 Kms"));
        QVERIFY(page.find("Nombre de kilomètres parcourus : 500"));
        // The parameter keeps the amount right-aligned in 8 characters after ": ", hence three
        // spaces before the six characters of 151,00, while the page line above is found with a
        // single space.
        QCOMPARE(p.params[0].value("label10"), "Total des dépenses en carburants :   151,00 " + euro);
    }

    // Each language gives the status words for a full tank after a missed fill-up and its own
    // average line; the locale stays French, so both averages read 6,00 with a comma.
    void missedFillUpStartsANewMeasure_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QString>("average");
        QTest::newRow("French") << false << QStringList({"Plein", "après", "oubli"})
                                << "Consommation moyenne : 6,00 Litres/100 Kms";
        QTest::newRow("English") << true << QStringList({"After", "a", "missed", "fill-up"})
                                 << "Average consumption : 6,00 Liters/100 Kms";
    }

    void missedFillUpStartsANewMeasure()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, status);
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        // A full fill at 10000, a partial at 10200, a full fill after a missed one at 10800 (45
        // L), and a full fill at 11300 (30 L).
        seed.fill("Clio", 10000, QDate(2025, 11, 2), 40, 1.80, true);
        seed.fill("Clio", 10200, QDate(2025, 11, 20), 10, 1.80, false);
        seed.afterMissed("Clio", 10800, QDate(2025, 12, 5), 45, 1.80);
        // The fill after the missed one gets a route through SQL, so a word sits in the column
        // right after its long status.
        t.db->execute("UPDATE PLEINS SET TYPE_PARCOURS='Autoroute' WHERE KILOMETRAGE=10800");
        seed.fill("Clio", 11300, QDate(2026, 1, 10), 30, 1.70, true);
        QTemporaryDir dir;
        LogbookPrintSetup setup = frenchSetup("Clio", KindFilter::FillUps);
        // Only the labels switch language; numbers and dates still follow the French locale.
        setup.english = english;
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::FillUps, 0), setup, dir);
        // In the 10800 row, 45,00 × 1,800 = 81,00, and the status words are followed directly by
        // the route.
        const PdfPage& page = p.of("Report_Plein")[0];
        // No consumption and no distance over the gap; its status is printed whole.
        QCOMPARE(rowOf(page, "10800"),
                 QStringList({"05/12/2025", "10800", "0", "1,800", "45,00", "81,00"}) + status + QStringList{"Autoroute"});
        // ... within its column, clear of the route beside it.
        qreal statusEnd = 0.0;
        // These hold the right edge of the status's last word and the left edge of "Autoroute",
        // taken from every word on the page; only the 10800 fill was given a route.
        qreal routeStart = 0.0;
        for (const PdfLine& line : page.lines)
            for (const test::PdfWord& word : line.words) {
                if (word.text == status.last())
                    statusEnd = word.box.right();
                if (word.text == "Autoroute")
                    routeStart = word.box.left();
            }
        // At least 3 points must separate the status from the route, and the failure message
        // prints both positions.
        QVERIFY2(statusEnd > 0.0 && statusEnd + 3.0 < routeStart, qPrintable(QString("%1 %2").arg(statusEnd).arg(routeStart)));
        // The next measure starts at 10800 and drops the partial before the gap: 30 x 100 / 500.
        QCOMPARE(rowOf(page, "11300").mid(0, 7),
                 QStringList({"10/01/2026", "11300", "500", "1,700", "30,00", "51,00", "6,00"}));
        // 6,00 comes from the only measure; neither the 10 litres at 10200 nor the 45 at 10800 are
        // part of it, and only the first seven words of its row are compared, which leaves the
        // status out.
        QFETCH(QString, average);
        QVERIFY(page.find(average));
        // The parameter is compared exactly as it is built; in English it has two spaces before
        // the colon and none after.
        QCOMPARE(p.params[0].value("label12"),
                 english ? QString("Number of Kms done  :500") : QString("Nombre de kilomètres parcourus : 500"));
    }

    void titleNamesYearAndVehicleOnTwoLines()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seedConsumption(seed);
        QTemporaryDir dir;
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::FillUps, 0), frenchSetup("Clio"), dir);
        // params[0] belongs to the fill-up report, which runs first, and the "\r" in it splits the
        // title into the two lines checked below.
        QCOMPARE(p.params[0].value("imp_titre"), QString("Liste des pleins - Année : [Toutes]\r (véhicule : Clio)"));
        const PdfPage& page = p.of("Report_Plein")[0];
        const PdfLine* first = page.find("Liste des pleins - Année : [Toutes]");
        const PdfLine* second = page.find("(véhicule : Clio)");
        QVERIFY(first && second);
        // The second line starts below the first, with 1 point of slack, and the two centres
        // differ by less than 6 points, so both lines are centred alike.
        QVERIFY(second->box.top() > first->box.bottom() - 1);
        QVERIFY(qAbs(first->box.center().x() - second->box.center().x()) < 6);
    }

    void yearSelectedStartsWithAFirstFillUp()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seedConsumption(seed);
        // A full fill in 2026 closes a measure of 500 km from 10500 with 30 litres.
        seed.fill("Clio", 11000, QDate(2026, 2, 10), 30, 1.70, true);
        QTemporaryDir dir;
        LogbookPrintSetup setup = frenchSetup("Clio", KindFilter::FillUps);
        setup.yearText = "2026";
        // Year 2026 leaves out the three fill-ups of 2025, so the list opens at 10500.
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::FillUps, 2026), setup, dir);
        const PdfPage& page = p.of("Report_Plein")[0];
        QVERIFY(page.find("Liste des pleins - Année : 2026"));
        // 10500 was seeded as an ordinary full fill, but as the first fill of the selected year it
        // prints as "Premier".
        QVERIFY(rowOf(page, "10500").contains("Premier"));
        QVERIFY(!page.find("10000"));
        // 30 x 100 / 500 over the one consumption of the year.
        QVERIFY(rowOf(page, "11000").contains("6,00"));
        QVERIFY(page.find("Consommation moyenne : 6,00 Litres/100 Kms"));
        QVERIFY(page.find("Nombre de kilomètres parcourus : 500"));
    }

    void noConsumptionAndEmptyFields()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        // The record is seeded with no date and with -1 for both the litres and the price.
        seed.fill("Clio", 500, QDate(), -1, -1, true);
        QTemporaryDir dir;
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::FillUps, 0), frenchSetup("Clio"), dir);
        const PdfPage& page = p.of("Report_Plein")[0];
        // No date prints today's, an empty figure 0.
        QCOMPARE(rowOf(page, "Premier").mid(0, 6),
                 QStringList({"15/03/2026", "500", "0", "0,000", "0,00", "0,00"}));
        // With no measure at all, the average shows a lone "." where the figure would be.
        QVERIFY(page.find("Consommation moyenne : . Litres/100 Kms"));
        QVERIFY(page.find("Nombre de kilomètres parcourus : 0"));
    }

    void englishMilesAndGallons()
    {
        // The context is set to English as well as the setup, and both reports must run.
        test::TestContext t({.english = true});
        test::LogbookSeed seed(*t.db);
        seedConsumption(seed);
        // The expense gives the maintenance report a row.
        seed.expense("Clio", 10600, QDate(2026, 2, 3), 8.4, "Toll", "A6");
        QTemporaryDir dir;
        LogbookPrintSetup setup = frenchSetup("Clio");
        setup.english = true;
        setup.yearText = "[All]";
        setup.distance = DistanceUnit::Miles;
        setup.volume = VolumeUnit::Gallons;
        setup.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::All, 0), setup, dir);
        QCOMPARE(p.names, QStringList({"Report_Plein", "Report_Entretien"}));
        const PdfPage& fills = p.of("Report_Plein")[0];
        // English titles put no space after "Year :", unlike the French ones.
        QCOMPARE(p.params[0].value("imp_titre"), QString("Fill ups list - Year :[All]\r (vehicle : Clio)"));
        // The column titles follow the gallons unit and the English wording.
        QCOMPARE(rowOf(fills, "Odometer"), QStringList({"Date", "Odometer", "Done", "Gallon", "cost", "#", "Gallons",
                                                         "Fill", "up", "cost", "Consumption", "Type", "Driver"}));
        // 45 gallons over 500 miles, F = 1.
        QVERIFY(rowOf(fills, "10500").contains("0.09"));
        // The first fill and the partial fill show their English statuses.
        QVERIFY(rowOf(fills, "10000").contains("First"));
        QVERIFY(rowOf(fills, "10200").contains("Incompleted"));
        QVERIFY(fills.find("Average consumption : 0.09 Gallons/Mile"));
        QCOMPARE(p.params[0].value("label12"), QString("Number of Miles done  :500"));
        // The label and the amount may come back as separate words, so they are joined with single
        // spaces before comparing.
        QCOMPARE(rowOf(fills, "Total Fuel cost").join(' '), QString("Total Fuel cost : 151.00 $"));

        const PdfPage& book = p.of("Report_Entretien")[0];
        QCOMPARE(p.params[1].value("imp_titre"), QString("Expenses list - Year :[All]\r (vehicle : Clio)"));
        QCOMPARE(rowOf(book, "Odometer"), QStringList({"Date", "Odometer", "Comment", "cost"}));
        // The US locale's short date drops leading zeros; the comment column reads "Expense :
        // (Toll)", and the record's own comment "A6" is found elsewhere on the page.
        QCOMPARE(rowOf(book, "10600"), QStringList({"2/3/2026", "10600", "Expense", ":", "(Toll)", "8.40"}));
        QVERIFY(book.find("A6"));
        // The amount is padded to 8 characters.
        QCOMPARE(rowOf(book, "Total expenses cost").join(' '), QString("Total expenses cost : 8.40 $"));
    }

    void maintenanceDescriptionsAndComments()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        // Without an oil change.
        seed.maintenance("Clio", 12000, QDate(2026, 1, 5), 150, false, "Pneus avant");
        // With an oil change; the costs 150 + 89,90 + 8,40 = 248,30 make up the total, the expense
        // included.
        seed.maintenance("Clio", 13000, QDate(2026, 2, 5), 89.9, true, "Huile 5W30");
        seed.expense("Clio", 13100, QDate(2026, 2, 6), 8.4, "Péage", "A6");
        // A fill-up, which the maintenance filter keeps out of the list.
        seed.fill("Clio", 13200, QDate(2026, 2, 7), 40, 1.7, true);
        QTemporaryDir dir;
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::MaintenanceAndExpenses, 0),
                                frenchSetup("Clio", KindFilter::MaintenanceAndExpenses), dir);
        const PdfPage& page = p.of("Report_Entretien")[0];
        QCOMPARE(rowOf(page, "Kilométrage"), QStringList({"Date", "Kilométrage", "Commentaire", "Montant"}));
        // Without an oil change the description is empty and the comment goes below.
        QCOMPARE(rowOf(page, "12000"), QStringList({"05/01/2026", "12000", "150,00"}));
        const PdfLine* tyres = page.find("Pneus avant");
        QVERIFY(tyres);
        QVERIFY(tyres->box.top() > page.find("12000")->box.bottom());
        // With one, "Vidange" and the filters; the comment is printed too.
        QCOMPARE(rowOf(page, "13000"), QStringList({"05/02/2026", "13000", "Vidange", "(Filtre", ":", "Huile)", "89,90"}));
        QVERIFY(page.find("Huile 5W30"));
        // An expense prints "Dépense :" followed by its type in brackets.
        QCOMPARE(rowOf(page, "13100"), QStringList({"06/02/2026", "13100", "Dépense", ":", "(Péage)", "8,40"}));
        QVERIFY(!page.find("13200"));
        QVERIFY(page.find("Total des dépenses en entretien : 248,30"));
        QCOMPARE(p.params[0].value("imp_titre"), QString("Liste des entretiens - Année : [Toutes]\r (véhicule : Clio)"));
    }

    void longCommentMakesItsRowTaller()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        QString comment;
        for (int i = 1; i <= 12; ++i)
            comment += QString("Remplacement de la piece numero %1 selon le carnet du constructeur. ").arg(i);
        // Twelve sentences of about 70 characters each, with the final space trimmed, make a
        // comment far wider than its column.
        seed.maintenance("Clio", 12000, QDate(2026, 1, 5), 150, false, comment.trimmed());
        seed.maintenance("Clio", 12500, QDate(2026, 1, 20), 40, false, "Essuie-glaces");
        QTemporaryDir dir;
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::MaintenanceAndExpenses, 0),
                                frenchSetup("Clio", KindFilter::MaintenanceAndExpenses), dir);
        const PdfPage& page = p.of("Report_Entretien")[0];
        const QList<const PdfLine*> commentLines = page.findAll("Remplacement");
        // Several lines start with "Remplacement", so the comment wrapped at least twice.
        QVERIFY(commentLines.size() >= 3);
        const PdfLine* last = page.find("numero 12");
        const PdfLine* next = page.find("12500");
        QVERIFY(last && next);
        // The next record starts below the comment's last line, so the row grew to hold the whole
        // comment; the right bound checked below, in points at 72 per inch, is (0.43 + 7.65) × 72
        // = 581.76 plus 1.
        QVERIFY(next->box.top() > last->box.bottom());
        // Wrapped inside its 7.65 inches from 0.31 + 0.12.
        for (const PdfLine* line : commentLines)
            QVERIFY(line->box.right() <= (0.43 + 7.65) * 72 + 1);
    }

    void longFillUpListRepeatsTitlesAndTotalsOnce()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        // 40 full fills, a week and 500 km apart, from 1000 to 20500, each of 30 L at 1,5 = 45,00.
        for (int i = 0; i < 40; ++i)
            seed.fill("Clio", 1000 + 500 * i, QDate(2025, 1, 1).addDays(7 * i), 30, 1.5, true);
        QTemporaryDir dir;
        // frenchSetup keeps its default filter here, but only fill-ups are loaded.
        const Printed p = print(loadLogbook(*t.db, "Clio", KindFilter::FillUps, 0), frenchSetup("Clio"), dir);
        const QList<PdfPage>& pages = p.of("Report_Plein");
        QVERIFY(pages.size() >= 3);
        int totals = 0;
        int rows = 0;
        for (int i = 0; i < pages.size(); ++i) {
            // Every page repeats the column titles, and "Chauffeur" marks their line.
            const PdfLine* titles = pages[i].find("Chauffeur");
            QVERIFY2(titles, qPrintable(QString("no column titles on page %1").arg(i + 1)));
            // At the top of the region (1.46 + 0.08), above every row.
            QVERIFY(qAbs(titles->box.top() / 72 - 1.54) < 0.05);
            // Total lines are counted on every page; over all pages there must be exactly one.
            totals += int(pages[i].findAll("Total des dépenses").size());
            QVERIFY(pages[i].find(QString("Page : %1").arg(i + 1)));
            // The odometer column, at 0.31 + 1.18.
            for (const PdfLine& line : pages[i].lines)
                for (const test::PdfWord& word : line.words)
                    if (qAbs(word.box.left() / 72 - 1.49) < 0.02 && word.text.toInt() >= 1000) {
                        // A word starting 1.49 inches from the left (within 0.02) with a value of
                        // at least 1000 counts as an odometer cell; it must sit below the titles
                        // and end above 7.48 inches (1.46 + 6.02).
                        ++rows;
                        QVERIFY(word.box.top() > titles->box.bottom());
                        QVERIFY(word.box.bottom() / 72 < 1.46 + 6.02);
                    }
        }
        // Each of the 40 records is printed exactly once across the pages.
        QCOMPARE(rows, 40);
        QCOMPARE(totals, 1);
        const PdfPage& last = pages.last();
        // 40 × 45,00 = 1800,00, printed on the last page below its last row, 20500 = 1000 + 39 ×
        // 500.
        const PdfLine* total = last.find("Total des dépenses en carburants : 1800,00");
        QVERIFY(total);
        QVERIFY(total->box.top() > last.find("20500")->box.bottom());
        // 20500 − 1000 = 19500 km, since every fill is full.
        QVERIFY(last.find("Nombre de kilomètres parcourus : 19500"));
    }

    void totalsBelongToOneRun()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seedConsumption(seed);
        const auto records = loadLogbook(*t.db, "Clio", KindFilter::FillUps, 0);
        QTemporaryDir dir;
        // Printing twice, or drawing the same report twice, never adds the totals up.
        const LogbookPrintSetup setup = frenchSetup("Clio", KindFilter::FillUps);
        // Two runs over the same records write into the same folder, and the second overwrites the
        // first's PDFs.
        const Printed first = print(records, setup, dir);
        const Printed second = print(records, setup, dir);
        // If totals carried over from one run to the next, the second label would not match the
        // first.
        QCOMPARE(second.params[0].value("label10"), first.params[0].value("label10"));
        // Here one report is written twice in a single callback; the second PDF must read the same
        // as the first, and the distance label must still show 500.
        printLogbook(records, setup, options(QLocale()), [&](report::Report& r) {
            QVERIFY(report::writePdf(r, dir.filePath("one.pdf")));
            QVERIFY(report::writePdf(r, dir.filePath("two.pdf")));
            QCOMPARE(r.params().value("label12"), QString("Nombre de kilomètres parcourus : 500"));
        });
        QCOMPARE(test::readPdf(dir.filePath("two.pdf"))[0].texts(), test::readPdf(dir.filePath("one.pdf"))[0].texts());
    }
};

QTEST_MAIN(TestLogbookPrint)
#include "test_logbook_print.moc"
