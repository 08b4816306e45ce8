// kilotrak export, import and print: the workbook read back and imported into another
// logbook, the printouts read back from their PDF files, and the refusals that write nothing.

#include "platform/spreadsheet/workbook_reader.h"
#include "tests/app/command_run.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/pdf_text.h"

#include <QTest>

using namespace kt;

namespace {

// Counts a table's rows with isql. The count is prefixed with n= so that it can be found in the
// tool's output, and the word after it is returned: for output holding n=6 and then a line break,
// the result is 6. Without n= the whole output comes back, so a failed compare shows it.
QString countOf(const test::CommandRun& run, const QString& table)
{
    const QString out = test::runIsql(run.databaseFile(), "SELECT 'n=' || COUNT(*) FROM " + table + ";\n");
    const qsizetype at = out.indexOf("n=");
    return at < 0 ? out : out.mid(at + 2).section(QRegularExpression("\\s"), 0, 0);
}

}  // namespace

class TestCommandExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Exports a logbook set to French, reads the workbook back, then imports it into an empty
    // logbook set to English.
    void exportThenImport()
    {
        test::CommandRun source;
        source.presetSetting("Options/Language", "Francais");
        source.makeLogbook();
        // The older carnet.xlsx is replaced, so the working folder must end with that one file.
        test::writeFile(source.inWork("carnet.xlsx"), "an older file of that name");
        const test::CommandOutcome exported = source.run({"export", "carnet"});  // .xlsx is added
        QVERIFY2(exported.status == 0, qPrintable(exported.errLines.join('\n')));
        QCOMPARE(test::CommandRun::entries(source.workFolder()), QStringList{"carnet.xlsx"});

        const QString workbook = source.inWork("carnet.xlsx");
        auto reader = workbook::openWorkbook(workbook);
        // Two sheets per seeded vehicle, Pleins then Entretiens, for Clio and then Kangoo.
        QCOMPARE(reader->sheetNames(),
                 QStringList({"Clio_Pleins", "Clio_Entretiens", "Kangoo_Pleins", "Kangoo_Entretiens"}));
        auto rows = reader->rows(0);
        QList<double> odometers;
        // Row 1 of the first sheet is skipped as its header. Column index 2 of each later row is
        // collected as a number.
        while (rows->next()) {
            if (rows->row().number > 1)
                odometers << rows->row().at(2).number;
        }
        QCOMPARE(odometers, QList<double>({1000, 1200, 1500}));

        test::CommandRun target;
        target.presetSetting("Options/Language", "English");
        // makeLogbook(false) gives a logbook without records, the case exportRefusals also relies
        // on.
        target.makeLogbook(false);
        const test::CommandOutcome imported = target.run({"import", workbook});
        QVERIFY2(imported.status == 0, qPrintable(imported.errLines.join('\n')));
        // The import reports its counts on standard output.
        QCOMPARE(imported.out, "4 fills-up imported, 2 expenses imported. 0 fills-up in error, 0 expenses in error\n");
        // PLEINS is expected to hold six rows after four fill-ups and two expenses were imported.
        QCOMPARE(countOf(target, "PLEINS"), "6");
        const QString vehicles = test::runIsql(target.databaseFile(), "SELECT NOM FROM VEHICULES;\n");
        QVERIFY2(vehicles.contains("Clio") && vehicles.contains("Kangoo"), qPrintable(vehicles));
    }

    // An empty logbook and a missing target folder are both refused with status 1, and nothing is
    // written.
    void exportRefusals()
    {
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook(false);
        test::CommandOutcome outcome = run.run({"export", "out.xlsx"});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines, QStringList{"kilotrak: the logbook holds no record: no workbook was written"});
        // The message shows the relative path resolved against the working folder.
        outcome = run.run({"export", "nowhere/out.xlsx"});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines,
                 QStringList{"kilotrak: the folder to write " + run.inWork("nowhere/out.xlsx") + " in does not exist"});
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
    }

    void importOtherApps_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("records");
        // Exports from other apps, found through test::dataFile. Each creates the vehicle named
        // first in the output, and the given number of PLEINS rows.
        QTest::newRow("Fuelio") << "fuelio-miles-small.csv" << "OldFords" << "7";
        QTest::newRow("Fuelly") << "fuelly-fuelups.csv" << "Scion iQ" << "45";
    }

    void importOtherApps()
    {
        QFETCH(QString, file);
        QFETCH(QString, vehicle);
        QFETCH(QString, records);
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook(false);
        const test::CommandOutcome outcome = run.run({"import", test::dataFile("fuel-logs/" + file)});
        QVERIFY2(outcome.status == 0, qPrintable(outcome.errLines.join('\n')));
        QVERIFY2(outcome.out.startsWith("Vehicles created: " + vehicle + "\n"), qPrintable(outcome.out));
        QCOMPARE(countOf(run, "PLEINS"), records);
    }

    void importRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Rows with content are written into the working folder first. Rows with empty content
        // leave the name as given: gone.xlsx then does not exist, and the kept-by-hand row points
        // at a file under the test data.
        QTest::newRow("plain CSV") << "log.csv" << QByteArray("date;km;litres\n01/02/2026;1000;40\n")
                                   << "a plain CSV file needs its columns matched in the import window";
        QTest::newRow("plain CSV kept by hand") << test::dataFile("fuel-logs/ukcar-fuel.csv") << QByteArray()
                                                << "a plain CSV file needs its columns matched";
        // Content that begins with PK, under an .ods name, is expected to be refused as neither
        // kind of file.
        QTest::newRow("other file") << "log.ods" << QByteArray("PK") << "is neither an Excel workbook nor an app export";
        QTest::newRow("missing") << "gone.xlsx" << QByteArray() << "does not exist";
        // Begins like a zip file but holds no workbook, so the import is refused as a whole.
        QTest::newRow("damaged") << "broken.xlsx" << QByteArray("PK\x03\x04 not really a workbook")
                                 << "Nothing was imported";
    }

    void importRefusals()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook(false);
        if (!content.isEmpty())
            test::writeFile(run.inWork(file), content);
        const test::CommandOutcome outcome = run.run({"import", file});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines.size(), 1);
        QVERIFY2(outcome.errLines.first().contains(reason), qPrintable(outcome.errLines.first()));
        // No refused import may leave a vehicle behind.
        QCOMPARE(countOf(run, "VEHICULES"), "0");
    }

    void print_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Each row prints one report to out.pdf, then searches the PDF's text for the strings that
        // must and must not appear.
        QTest::newRow("fill-ups, every year")
            << "English" << "fill-ups --vehicle Clio"
            << QStringList{"Fill ups list - Year :[All]", "(vehicle : Clio)", "First fill up", "6.00", "500"}
            << QStringList{"Garage"};
        // Limited to 2026, the list loses the 6.00 that the all-years list shows.
        QTest::newRow("fill-ups of a year") << "English" << "fill-ups --vehicle Clio --year 2026"
                                            << QStringList{"Fill ups list - Year :2026", "First fill up"}
                                            << QStringList{"6.00"};
        // kangoo in lower case still selects Kangoo, as the expected heading shows.
        QTest::newRow("maintenance, name in another case")
            << "Francais" << "maintenance --vehicle kangoo"
            << QStringList{"Liste des entretiens - Année : [Toutes]", "(véhicule : Kangoo)", "Vidange",
                           QString::fromUtf8("Dépense : (Parking)"), "Garage Dupont"}
            << QStringList{"First fill up", "Premier plein"};
        // Without --vehicle the list is Kangoo's, the vehicle preset in Options/Lastcar.
        QTest::newRow("the last vehicle listed") << "English" << "fill-ups" << QStringList{"(vehicle : Kangoo)"}
                                                 << QStringList{"Clio"};
        QTest::newRow("summary of a month") << "English" << "summary --year 2026 --month 2"
                                            << QStringList{"Report - Year : 2026", "(Month : February)", "Clio", "Kangoo"}
                                            << QStringList{"[All]"};
        QTest::newRow("summary, French") << "Francais" << "summary"
                                         << QStringList{QString::fromUtf8("Rapport - Année : [Toutes]"), "(Mois : [Tous])",
                                                        "Clio", "Kangoo"}
                                         << QStringList{};
        // The reminders printout names Clio's technical inspection and nothing of Kangoo.
        QTest::newRow("reminders") << "English" << "alerts"
                                   << QStringList{"List of active reminders (All)", "Clio", "Technical inspection"}
                                   << QStringList{"Kangoo"};
    }

    void print()
    {
        QFETCH(QString, language);
        QFETCH(QString, arguments);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        test::CommandRun run;
        run.presetSetting("Options/Language", language);
        // Lastcar decides the vehicle whenever --vehicle is left out.
        run.presetSetting("Options/Lastcar", "Kangoo");
        run.makeLogbook();
        // --pdf out.pdf is added after every row's arguments, so the file lands in the working
        // folder.
        const test::CommandOutcome outcome = run.run(QStringList{"print"} + arguments.split(' ') + QStringList{"--pdf", "out.pdf"});
        QVERIFY2(outcome.status == 0, qPrintable(outcome.errLines.join('\n')));
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList{"out.pdf"});
        QString text;
        // The text of all pages is joined with line breaks, so expected strings are searched for
        // across the whole document.
        for (const test::PdfPage& page : test::readPdf(run.inWork("out.pdf")))
            text += page.texts().join('\n') + '\n';
        for (const QString& expected : present)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
        for (const QString& unexpected : absent)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + " present in:\n" + text));
    }

    void printRefusals_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown vehicle") << "fill-ups --vehicle Zoe --pdf out.pdf" << "no vehicle is named \"Zoe\"";
        QTest::newRow("nothing that year")
            << "maintenance --vehicle Clio --year 2026 --pdf out.pdf"
            << "nothing to print for the vehicle \"Clio\" in 2026: no file was written";
        // Only the start of the message is checked, because the rest holds the resolved path.
        QTest::newRow("missing folder") << "fill-ups --pdf nowhere/out.pdf" << "the folder to write";
    }

    void printRefusals()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, reason);
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook();
        // A file of that name stays as it was.
        test::writeFile(run.inWork("out.pdf"), "older");
        const test::CommandOutcome outcome = run.run(QStringList{"print"} + arguments.split(' '));
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines.size(), 1);
        QVERIFY2(outcome.errLines.first().contains(reason), qPrintable(outcome.errLines.first()));
        // No refusal may replace or remove the earlier out.pdf.
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList{"out.pdf"});
        QCOMPARE(test::contentOf(run.inWork("out.pdf")), QByteArray("older"));
    }

    void printWithoutVehicles_data()
    {
        QTest::addColumn<QString>("printout");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fill-ups") << "fill-ups" << "kilotrak: No car has been created in the database";
        QTest::newRow("summary") << "summary" << "kilotrak: No car has been created in the database";
        // Reminders are refused because there are none to print, not because there is no vehicle.
        QTest::newRow("reminders") << "alerts" << "kilotrak: no reminder to print: no file was written";
    }

    void printWithoutVehicles()
    {
        QFETCH(QString, printout);
        QFETCH(QString, reason);
        test::CommandRun run;
        run.presetSetting("Options/Language", "English");
        run.makeLogbook(false);
        const test::CommandOutcome outcome = run.run({"print", printout, "--pdf", "out.pdf"});
        QCOMPARE(outcome.status, 1);
        QCOMPARE(outcome.errLines, QStringList{reason});
        QCOMPARE(test::CommandRun::entries(run.workFolder()), QStringList());
    }
};

QTEST_MAIN(TestCommandExchange)
#include "test_command_exchange.moc"
