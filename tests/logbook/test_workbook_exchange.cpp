// Export and import of the whole logbook over a real database: the sheets a logbook gives,
// LibreOffice reading our workbook with the right types, a round trip that gives the same
// sheets again, workbooks saved by LibreOffice imported with their counts, rows in error,
// damaged files, and the list window's commands with their dialogs and questions.

#include "logbook/ui/form_list.h"
#include "logbook/workbook_export.h"
#include "logbook/workbook_import.h"
#include "logbook/workbook_layout.h"
#include "platform/spreadsheet/workbook_error.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "tests/entries/logbook_seed.h"
#include "tests/support/controls.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

using namespace kt;
using workbook::Cell;

namespace {

// Two vehicles: clio, with three fill-ups entered out of odometer order, two maintenance records
// (one without a date) and an expense; and Alpine, with no record. The comments hold CR LF pairs,
// which the export turns into dots.
void seedLogbook(test::TestContext& t)
{
    test::LogbookSeed seed(*t.db);
    seed.vehicle("clio");
    seed.vehicle("Alpine");  // no record: its two sheets hold the headers only
    // Seeded as 1500, 1000, 1200, so the export must sort them back into 1000, 1200, 1500.
    seed.fill("clio", 1500, QDate(2026, 1, 20), 20, 1.5, true);
    seed.fill("clio", 1000, QDate(2025, 12, 20), 40, 1.5, true);
    seed.fill("clio", 1200, QDate(2026, 1, 5), 10, 1.5, false);
    // An oil change with a comment on two lines.
    seed.maintenance("clio", 1600, QDate(2026, 2, 1), 150, true, "Garage\r\nMartin");
    // With no date, its date cell is left empty on export.
    seed.maintenance("clio", 1650, QDate(), 20, false, "Ampoule");
    seed.expense("clio", 1700, QDate(2026, 2, 3), 8.4, "Péage", "A6");
    // The fill-up at 1500 gets its comment through SQL, with a CR LF inside it.
    t.db->execute("UPDATE PLEINS SET COMMENTAIRES=? WHERE KILOMETRAGE=1500", {QStringLiteral("Plein à Lyon\r\nRoute")});
}

// Every sheet of a workbook: its name, then its rows as "type:value" texts.
struct SheetText {
    QString name;
    QList<QStringList> rows;
};

// Turns a cell into the "type:value" text the comparisons use: n: with up to 10 significant
// digits, s: with the text, d: with the ISO date, and an empty string for an empty cell, which
// keeps its place in the row.
QString describe(const Cell& c)
{
    switch (c.type) {
    case Cell::Type::Empty:
        return {};
    case Cell::Type::Number:
        return QStringLiteral("n:") + QString::number(c.number, 'g', 10);
    case Cell::Type::Text:
        return QStringLiteral("s:") + c.text;
    case Cell::Type::Date:
        return QStringLiteral("d:") + c.date.toString(Qt::ISODate);
    }
    // Reached only with a type outside the four listed.
    return {};
}

// Reads every sheet in the reader's order and every row the row cursor gives, passing each cell
// through describe; empty cells inside a row are kept.
QList<SheetText> readWorkbook(const QString& file)
{
    QList<SheetText> sheets;
    auto reader = workbook::openWorkbook(file);
    for (int i = 0; i < reader->sheetNames().size(); ++i) {
        SheetText sheet{reader->sheetNames()[i], {}};
        auto rows = reader->rows(i);
        while (rows->next()) {
            QStringList cells;
            for (const Cell& c : rows->row().cells)
                cells << describe(c);
            sheet.rows << cells;
        }
        sheets << sheet;
    }
    return sheets;
}

// A text:p element's text; runs of spaces come as <text:s text:c="n"/>.
QString paragraphText(QXmlStreamReader& xml)
{
    QString text;
    // Called with the reader on a text:p start tag; depth counts the tags opened inside it, so the
    // loop stops at the paragraph's own end tag, and text from nested spans is included.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement()) {
            ++depth;
            // A text:s with no text:c reads as 0, which qMax raises to one space.
            if (xml.name() == u"s")
                text += QString(qMax(1, xml.attributes().value(QLatin1String("text:c")).toInt()), QLatin1Char(' '));
            else if (xml.name() == u"tab")
                text += QLatin1Char('\t');
            else if (xml.name() == u"line-break")
                text += QLatin1Char('\n');
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// LibreOffice's own reading of a workbook, saved as a flat OpenDocument spreadsheet: every
// sheet's rows as "type:value" texts (float, date, string), the way readWorkbook gives them.
QList<SheetText> libreOfficeReading(const QString& workbookFile, const QString& folder)
{
    // Runs soffice headless to convert the workbook to .fods in folder, waiting up to 110 seconds,
    // then reads the flat XML: each table becomes a sheet and each row a list of "type:value"
    // texts, with trailing empty cells dropped and empty rows skipped.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // qFatal stops the whole test run here, not just this test.
    if (soffice.isEmpty())
        qFatal("soffice is missing: install libreoffice-calc-nogui (packages.txt)");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME, the XDG folders, TMPDIR and the user profile all point inside the test's folder, so
    // the conversion writes its profile and temporary files there.
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder + QStringLiteral("/config-dirs"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
    env.insert(QStringLiteral("TMPDIR"), folder);
    process.setProcessEnvironment(env);
    // Output is merged, so the failure message below carries both standard output and standard
    // error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/lo-profile"),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
                            QStringLiteral("--outdir"), folder, workbookFile});
    // On timeout the process is killed and waited for before the run stops.
    if (!process.waitForFinished(110000)) {
        process.kill();
        process.waitForFinished();
        qFatal("soffice did not finish");
    }
    // The converter names its output after the input's base name, so logbook.xlsx gives
    // logbook.fods.
    QFile fods(folder + QLatin1Char('/') + QFileInfo(workbookFile).completeBaseName() + QStringLiteral(".fods"));
    if (!fods.open(QIODevice::ReadOnly))
        qFatal("soffice wrote nothing: %s", process.readAll().constData());

    QList<SheetText> sheets;
    QXmlStreamReader xml(&fods);
    QStringList row;
    int rowRepeat = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"table") {
            sheets << SheetText{xml.attributes().value(QLatin1String("table:name")).toString(), {}};
        } else if (xml.isStartElement() && xml.name() == u"table-row") {
            row.clear();
            // A row repeated n times is added n times once its cells are known.
            rowRepeat = qMax(1, xml.attributes().value(QLatin1String("table:number-rows-repeated")).toInt());
        } else if (xml.isEndElement() && xml.name() == u"table-row") {
            // Trailing empty cells are dropped so rows compare with readWorkbook's, and a row left
            // empty is not added at all.
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            if (!row.isEmpty())
                for (int i = 0; i < rowRepeat; ++i)
                    sheets.last().rows << row;
        } else if (xml.isStartElement() && xml.name() == u"table-cell") {
            const auto a = xml.attributes();
            const int repeat = qMax(1, a.value(QLatin1String("table:number-columns-repeated")).toInt());
            // Floats and dates take their value from attributes, with only the YYYY-MM-DD part of
            // a date kept. Strings take theirs from the cell's paragraphs, joined with line
            // breaks, so the paragraphs are read in every case to move past the cell's content.
            const QString type = a.value(QLatin1String("office:value-type")).toString();
            QString value;
            if (type == u"float")
                value = QStringLiteral("n:") + QString::number(a.value(QLatin1String("office:value")).toDouble(), 'g', 10);
            else if (type == u"date")
                value = QStringLiteral("d:") + a.value(QLatin1String("office:date-value")).left(10).toString();
            QStringList paragraphs;
            // Consumes the cell's children up to its end tag, skipping anything that is not a
            // paragraph whole.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"p")
                    paragraphs << paragraphText(xml);
                else
                    xml.skipCurrentElement();
            }
            if (type == u"string")
                value = QStringLiteral("s:") + paragraphs.join(QLatin1Char('\n'));
            // Repeated cells are added once per repeat, up to 64 cells in the row, so a long
            // repeated run cannot grow the row without bound.
            for (int i = 0; i < repeat && row.size() < 64; ++i)
                row << value;
        }
    }
    return sheets;
}

ImportCounts importFile(test::TestContext& t, const QString& file) { return importLogbook(*t.db, file); }

// Each vehicle as "name/ALERTE_MOIS/ALERTE_KILO", in key order.
QStringList vehicles(test::TestContext& t)
{
    QStringList names;
    for (const QStringList& r : t.rows("SELECT NOM, ALERTE_MOIS, ALERTE_KILO FROM VEHICULES ORDER BY CLE"))
        names << r.join(QLatin1Char('/'));
    return names;
}

// Answers the window's file dialog when it opens: the file and the type chosen.
void answerFileDialog(QWidget& window, const char* name, const QString& file, int type = 0)
{
    // Schedules the answer for the next turn of the event loop, which comes while the window's
    // dialog is running. The answer picks the name filter at index type, moves to the file's
    // folder, selects the file, fills the name box, checks the selection and accepts. The window
    // is captured by reference, so it must outlive the dialog.
    QTimer::singleShot(0, &window, [&window, name, file, type] {
        auto* dialog = window.findChild<QFileDialog*>(QLatin1String(name));
        QVERIFY(dialog && dialog->isVisible());
        // An index past the end of the filter list gives an empty filter name.
        dialog->selectNameFilter(dialog->nameFilters().value(type));
        dialog->setDirectory(QFileInfo(file).path());
        dialog->selectFile(file);
        // selectFile leaves the name box alone while it has the focus, as a user typing there would.
        if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            box->setText(file);
        // The dialog must report exactly this one file before it is accepted.
        QCOMPARE(dialog->selectedFiles(), QStringList{file});
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Open button does
    });
}

// Rejects the named dialog on the next turn of the event loop, as Cancel would.
void cancelFileDialog(QWidget& window, const char* name)
{
    QTimer::singleShot(0, &window, [&window, name] { window.findChild<QFileDialog*>(QLatin1String(name))->reject(); });
}

}  // namespace

class TestWorkbookExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Vehicles come in the order they were seeded, with two sheets each: fill-ups, then
    // maintenance.
    void exportGivesTwoSheetsPerVehicle()
    {
        test::TestContext t;
        seedLogbook(t);
        const QString file = t.folder() + QStringLiteral("/carnet.xlsx");
        exportLogbook(*t.db, file, UnitSet{});
        const QList<SheetText> sheets = readWorkbook(file);
        QCOMPARE(sheets.size(), 4);
        QCOMPARE(sheets[0].name, QString("clio_Pleins"));
        QCOMPARE(sheets[1].name, QString("clio_Entretiens"));
        QCOMPARE(sheets[2].name, QString("Alpine_Pleins"));
        QCOMPARE(sheets[3].name, QString("Alpine_Entretiens"));
        // Alpine's fill-up sheet holds only the header row.
        QCOMPARE(sheets[2].rows.size(), 1);
        QCOMPARE(sheets[3].rows, (QList<QStringList>{{"s:Date", "s:Compteur", "s:Maintenance", "s:Montant",
                                                      "s:Commentaires"}}));
        // By increasing odometer, typed.
        QCOMPARE(sheets[0].rows.size(), 4);
        // The fill at 1000: its date, odometer, price 1.5, 40 litres, 40 × 1.5 = 60, full, and
        // first fill-up.
        QCOMPARE(sheets[0].rows[1], (QStringList{"d:2025-12-20", "n:1000", "n:1.5", "n:40", "n:60", "s:Oui",
                                                 "s:Premier plein"}));
        // The partial at 1200 is marked not full, with its litres padded inside the status.
        QCOMPARE(sheets[0].rows[2].mid(5, 2), (QStringList{"s:Non", "s:Plein incomplet (   10,00 Litres)"}));
        // 1500 closes the measure at (10 + 20) × 100 / 500 = 6,00, with a distance of 500 and the
        // comment's CR LF turned into a dot after each line.
        QCOMPARE(sheets[0].rows[3], (QStringList{"d:2026-01-20", "n:1500", "n:1.5", "n:20", "n:30", "s:Oui",
                                                 "s:    6,00", "s:500", "s:Plein à Lyon.Route."}));
        QCOMPARE(sheets[1].rows.size(), 4);
        QCOMPARE(sheets[1].rows[1], (QStringList{"d:2026-02-01", "n:1600", "s:Vidange (Filtre : Huile)", "n:150",
                                                 "s:Garage.Martin."}));
        // The undated maintenance has an empty first cell, and without an oil change its
        // description reads "Inconnu".
        QCOMPARE(sheets[1].rows[2], (QStringList{"", "n:1650", "s:Inconnu", "n:20", "s:Ampoule."}));
        // 8.4 reads back as 8.399999619, the nearest single-precision value, shown with 10
        // significant digits.
        QCOMPARE(sheets[1].rows[3].mid(2), (QStringList{"s:Dépense : Péage", "n:8.399999619", "s:A6."}));
    }

    // LibreOffice opens our workbook and finds dates, numbers and texts where we put them.
    void libreOfficeReadsTheExport()
    {
        test::TestContext t(test::ContextOptions{.english = true});
        seedLogbook(t);
        const QString file = t.folder() + QStringLiteral("/logbook.xlsx");
        // Miles, gallons and English labels; both readings must agree sheet by sheet, names and
        // rows, so LibreOffice finds the same types that describe gives.
        exportLogbook(*t.db, file, UnitSet{DistanceUnit::Miles, VolumeUnit::Gallons, true});
        const QList<SheetText> ours = readWorkbook(file);
        const QList<SheetText> theirs = libreOfficeReading(file, t.folder());
        QCOMPARE(theirs.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(theirs[i].name, ours[i].name);
            QCOMPARE(theirs[i].rows, ours[i].rows);
        }
        // The English sheet names and the consumption header follow the chosen units.
        QCOMPARE(theirs[0].name, QString("clio_Fill-up"));
        QCOMPARE(theirs[0].rows[0].at(6), QString("s:Consumption (Gallons/Mile)"));
        QCOMPARE(theirs[0].rows[1].at(0), QString("d:2025-12-20"));
        QCOMPARE(theirs[0].rows[1].at(1), QString("n:1000"));
    }

    // Export, import, export again: the new vehicles' sheets are the first ones, names aside.
    void roundTrip()
    {
        test::TestContext t;
        seedLogbook(t);
        const QString first = t.folder() + QStringLiteral("/first.xlsx");
        exportLogbook(*t.db, first, UnitSet{});
        // Importing the export gives 3 fill-ups and 3 maintenance records, the expense counted
        // among the maintenance, and no error.
        const ImportCounts counts = importFile(t, first);
        QCOMPARE((QList<int>{counts.fillUps, counts.fillUpErrors, counts.maintenance, counts.maintenanceErrors}),
                 (QList<int>{3, 0, 3, 0}));
        // clio already exists, so its sheets go to a new clio1, and every vehicle shows the same
        // alert values.
        QCOMPARE(vehicles(t), QStringList({"clio/2/1500", "Alpine/2/1500", "clio1/2/1500"}));
        // Maintenance comes back as TYPE_PLEIN 2 and the expense as 3. "Vidange (Filtre : Huile)"
        // sets VIDANGE and FILTRE_HUILE, "Inconnu" leaves them at 0, the undated record gets a
        // null date, and each comment gains a trailing CR LF.
        QCOMPARE(t.rows("SELECT TYPE_PLEIN, KILOMETRAGE, DATE1, VIDANGE, FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS, "
                        "TYPE_DEPENSE, COMMENTAIRES FROM PLEINS WHERE VEHICULE='clio1' AND TYPE_PLEIN>1 "
                        "ORDER BY KILOMETRAGE"),
                 (QList<QStringList>{{"2", "1600", "2026-02-01", "1", "1", "0", "0", "<null>", "Garage.Martin.\r\n"},
                                     {"2", "1650", "<null>", "0", "0", "0", "0", "<null>", "Ampoule.\r\n"},
                                     {"3", "1700", "2026-02-03", "<null>", "<null>", "<null>", "<null>", "Péage",
                                      "A6.\r\n"}}));
        const QString second = t.folder() + QStringLiteral("/second.xlsx");
        exportLogbook(*t.db, second, UnitSet{});
        const QList<SheetText> sheets = readWorkbook(second);
        QCOMPARE(sheets.size(), 6);  // Alpine had no record: no sheet fed a new Alpine
        QCOMPARE(sheets[4].name, QString("clio1_Pleins"));
        // clio1's sheets must match clio's row for row; only the sheet names differ.
        QCOMPARE(sheets[4].rows, sheets[0].rows);
        QCOMPARE(sheets[5].rows, sheets[1].rows);
    }

    // The flag of a full tank after a missed fill-up lives in the status column: the import
    // reads it back, so the gap stays out of every consumption after a round trip.
    void missedFillUpSurvivesTheRoundTrip_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("French") << false;
        QTest::newRow("English") << true;
    }

    void missedFillUpSurvivesTheRoundTrip()
    {
        QFETCH(bool, english);
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        // A full fill at 1000, a full fill after a missed one at 1900, and a full fill at 2400.
        seed.fill("Clio", 1000, QDate(2026, 1, 5), 30, 1.5, true);
        seed.afterMissed("Clio", 1900, QDate(2026, 2, 5), 40, 1.5);
        seed.fill("Clio", 2400, QDate(2026, 3, 5), 25, 1.5, true);
        const QString file = t.folder() + QStringLiteral("/carnet.xlsx");
        // Kilometres and litres, with the english flag switching only the labels.
        exportLogbook(*t.db, file, UnitSet{DistanceUnit::Kilometres, VolumeUnit::Litres, english});
        const QList<SheetText> sheets = readWorkbook(file);
        // The fill after the missed one is written as full, with its own status text.
        QCOMPARE(sheets[0].rows[2].mid(5),
                 english ? QStringList({"s:Yes", "s:Full tank after a missed fill-up"})
                         : QStringList({"s:Oui", "s:Plein après oubli"}));
        // 2400 measures from 1900 alone: 25 × 100 / 500 = 5,00.
        QCOMPARE(sheets[0].rows[3].mid(5), (QStringList{english ? "s:Yes" : "s:Oui", "s:    5,00", "s:500"}));

        const ImportCounts counts = importFile(t, file);
        QCOMPARE(counts.fillUps, 3);
        // For fill-ups, VIDANGE holds the kind of fill: 1 for a full tank and 2 for one after a
        // missed fill-up, as read back for the new Clio1.
        QCOMPARE(t.rows("SELECT KILOMETRAGE, VIDANGE FROM PLEINS WHERE VEHICULE='Clio1' ORDER BY KILOMETRAGE"),
                 (QList<QStringList>{{"1000", "1"}, {"1900", "2"}, {"2400", "1"}}));
    }

    // Saved by LibreOffice: .xlsx and .xls, in both date systems. A row with text in the
    // odometer column counts in error; the rows after the empty row are not read; the
    // sheet with another name is skipped.
    void libreOfficeWorkbooksImport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "libreoffice.xlsx";
        QTest::newRow("xls") << "libreoffice.xls";
        QTest::newRow("xlsx 1904") << "libreoffice-1904.xlsx";
        QTest::newRow("xls 1904") << "libreoffice-1904.xls";
    }
    void libreOfficeWorkbooksImport()
    {
        QFETCH(QString, file);
        test::TestContext t;
        // Van already exists, so the workbook's Van sheets go to Van1, while Kangoo keeps its
        // name.
        test::LogbookSeed(*t.db).vehicle("Van");
        const ImportCounts counts = importFile(t, test::dataFile(QStringLiteral("workbooks/") + file));
        // 5 fill-ups and 3 maintenance records come in, with one fill-up row in error.
        QCOMPARE((QList<int>{counts.fillUps, counts.fillUpErrors, counts.maintenance, counts.maintenanceErrors}),
                 (QList<int>{5, 1, 3, 0}));
        // Kangoo is created before Van1, following the order of the sheets in the file.
        QCOMPARE(vehicles(t), QStringList({"Van/2/1500", "Kangoo/2/1500", "Van1/2/1500"}));
        // Kangoo's fill-ups come back at single precision; full tanks have VIDANGE 1 and the
        // partial 0, and each line of a comment ends with CR LF.
        QCOMPARE(t.rows("SELECT DATE1, KILOMETRAGE, PRIX_LITRE, NB_LITRES, VIDANGE, COMMENTAIRES FROM PLEINS "
                        "WHERE VEHICULE='Kangoo' AND TYPE_PLEIN=1 ORDER BY KILOMETRAGE"),
                 (QList<QStringList>{{"2025-03-02", "12000", "1.8589999675750732", "40.5", "1", "Autoroute A6\r\n"},
                                     {"2025-03-20", "12450", "1.7990000247955322", "20", "0", "<null>"},
                                     {"2025-04-01", "12800", "1.8289999961853027", "25.200000762939453", "1",
                                      "Station Total\r\nPression pneus\r\n"},
                                     {"2025-05-01", "13500", "1.7790000438690186", "38", "1", "<null>"}}));
        // A maintenance record with an oil change and the oil and air filters, a toll expense,
        // then a maintenance record without any.
        QCOMPARE(t.rows("SELECT TYPE_PLEIN, VIDANGE, FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS, TYPE_DEPENSE FROM PLEINS "
                        "WHERE VEHICULE='Kangoo' AND TYPE_PLEIN>1 ORDER BY KILOMETRAGE"),
                 (QList<QStringList>{{"2", "1", "1", "1", "0", "<null>"},
                                     {"3", "<null>", "<null>", "<null>", "<null>", "Péage"},
                                     {"2", "0", "0", "0", "0", "<null>"}}));
        // The dates are the same in all four files, whichever date system each was saved with.
        QCOMPARE(t.rows("SELECT DATE1, KILOMETRAGE, VIDANGE FROM PLEINS WHERE VEHICULE='Van1'"),
                 (QList<QStringList>{{"2024-07-01", "500", "1"}}));
    }

    // A second import of the same file is a second set of vehicles.
    void secondImportMakesNewVehicles()
    {
        test::TestContext t;
        const QString file = test::dataFile(QStringLiteral("workbooks/libreoffice.xlsx"));
        // On an empty database the first import keeps the vehicle names from the sheets; the
        // second must create Kangoo1 and Van1.
        importFile(t, file);
        importFile(t, file);
        QCOMPARE(vehicles(t), QStringList({"Kangoo/2/1500", "Van/2/1500", "Kangoo1/2/1500", "Van1/2/1500"}));
        // Kangoo1 gets the 4 fill-ups and 3 maintenance records of the file's Kangoo sheets.
        QCOMPARE(t.rows("SELECT COUNT(*) FROM PLEINS WHERE VEHICULE='Kangoo1'"), (QList<QStringList>{{"7"}}));
    }

    // Damaged or foreign files import nothing, not even a vehicle.
    void unreadableWorkbooksChangeNothing()
    {
        test::TestContext t;
        QFile good(test::dataFile(QStringLiteral("workbooks/libreoffice.xlsx")));
        QVERIFY(good.open(QIODevice::ReadOnly));
        QByteArray bytes = good.readAll();
        // The last sheet is damaged: the first ones are sound, yet nothing may be written.
        const qsizetype sheet = bytes.indexOf("xl/worksheets/sheet4.xml") + 60;
        for (qsizetype i = sheet; i < sheet + 120; ++i)
            bytes[i] = char(bytes[i] ^ 0x33);
        const QString damaged = t.folder() + QStringLiteral("/damaged.xlsx");
        QFile out(damaged);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        // The import throws WorkbookError and leaves neither a vehicle nor a record in the
        // database.
        QVERIFY_THROWS_EXCEPTION(workbook::WorkbookError, importFile(t, damaged));
        QCOMPARE(t.rows("SELECT COUNT(*) FROM VEHICULES"), (QList<QStringList>{{"0"}}));
        QCOMPARE(t.rows("SELECT COUNT(*) FROM PLEINS"), (QList<QStringList>{{"0"}}));
    }

    void vehicleNamesForImport()
    {
        test::TestContext t;
        test::LogbookSeed seed(*t.db);
        seed.vehicle("Clio");
        seed.vehicle("Clio1");
        // Clio and Clio1 are taken, so the next free suffix is 2; "clio" differs in case from
        // every existing name and is kept as it is; an empty name gives "Import".
        QCOMPARE(createVehicleForImport(*t.db, QStringLiteral("Clio")), QString("Clio2"));
        QCOMPARE(createVehicleForImport(*t.db, QStringLiteral("clio")), QString("clio"));
        QCOMPARE(createVehicleForImport(*t.db, QString()), QString("Import"));
    }

    void exportFileNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // The written name gets .xlsx when it has no extension, .xls becomes .xlsx with its
        // capitals kept, a dot in a folder name does not count as an extension, and any other
        // extension stays.
        QTest::newRow("no extension") << "/tmp/carnet" << "/tmp/carnet.xlsx";
        QTest::newRow("xlsx") << "/tmp/carnet.xlsx" << "/tmp/carnet.xlsx";
        QTest::newRow("xls") << "/tmp/carnet.xls" << "/tmp/carnet.xlsx";
        QTest::newRow("capitals") << "/tmp/CARNET.XLS" << "/tmp/CARNET.XLSX";
        QTest::newRow("dotted folder") << "/tmp/v1.2/carnet" << "/tmp/v1.2/carnet.xlsx";
        QTest::newRow("other extension kept") << "/tmp/carnet.dat" << "/tmp/carnet.dat";
    }
    void exportFileNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(workbookFileName(chosen), written);
    }

    // The list's commands: dialogs, the overwrite question, the messages, the list rebuilt.
    void listCommands()
    {
        test::TestContext t;
        seedLogbook(t);
        // The window opens on clio, the last vehicle used.
        t.settings.lastCar = "clio";
        TForm_list w(*t.ctx);
        // The Exporter1 action of the "pleinpopup" menu, enabled because the logbook has records.
        auto* exporter = test::control<QWidget>(w, "pleinpopup")->findChild<QAction*>("Exporter1");
        QVERIFY(exporter->isEnabled());
        const QString file = t.folder() + QStringLiteral("/carnet.xlsx");

        // The "All" type and no extension: the workbook is written all the same, as .xlsx.
        answerFileDialog(w, "ExportDialog", t.folder() + QStringLiteral("/carnet"), 1);
        exporter->trigger();
        QVERIFY(t.prompts.questions.isEmpty());
        QCOMPARE(readWorkbook(file).size(), 4);

        // An existing file: No leaves it as it was.
        QFile(file).remove();
        // A file of four bytes stands at the target name.
        QFile existing(file);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        // The next question is answered No, and the file keeps its four bytes.
        t.prompts.answers = {false};
        answerFileDialog(w, "ExportDialog", file);
        w.Exporter1Click();
        QCOMPARE(t.prompts.questions, QStringList{"Voulez vous remplacer " + file + "?"});
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("mine"));
        existing.close();
        // Answered Yes this time, so the workbook replaces the file.
        t.prompts.answers = {true};
        answerFileDialog(w, "ExportDialog", file);
        w.Exporter1Click();
        QCOMPARE(readWorkbook(file).size(), 4);
        // Cancelling the dialog asks nothing more, so the two questions are the No and the Yes.
        cancelFileDialog(w, "ExportDialog");
        w.Exporter1Click();
        QCOMPARE(t.prompts.questions.size(), 2);

        // Import, the extension in capitals.
        const QString capitals = t.folder() + QStringLiteral("/CARNET.XLSX");
        // A copy of the workbook with its extension in capitals.
        QVERIFY(QFile::copy(file, capitals));
        answerFileDialog(w, "ImportDialog", capitals, 1);
        w.Importer1Click();
        // The message gives both counts and both error counts, with the expense counted among the
        // maintenance records.
        QCOMPARE(t.prompts.messages,
                 QStringList{"3 pleins importés, 3 entretiens importés\n0 pleins en erreur, 0 entretiens en erreur"});
        auto* vehiclesBox = test::control<QComboBox>(w, "liste_vehicules");
        // The vehicle list is rebuilt with the new clio1, and both lists go back to their first
        // item.
        QCOMPARE(test::comboItems(*vehiclesBox), QStringList({"Alpine", "clio", "clio1"}));
        QCOMPARE(vehiclesBox->currentIndex(), 0);
        QCOMPARE(test::control<QComboBox>(w, "liste_annee")->currentIndex(), 0);

        // Another kind of file gets a message; a workbook with nothing to import another.
        t.prompts.messages.clear();
        // A text file chosen with file type 1: the message names the file and mentions .xlsx.
        const QString notes = t.folder() + QStringLiteral("/notes.txt");
        QFile text(notes);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Date;Compteur\n");
        text.close();
        answerFileDialog(w, "ImportDialog", notes, 1);
        w.Importer1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY2(t.prompts.messages[0].contains("notes.txt"), qPrintable(t.prompts.messages[0]));
        QVERIFY(t.prompts.messages[0].contains(".xlsx"));

        t.prompts.messages.clear();
        // The same text under an .xls name is refused as not an Excel workbook, and the vehicle
        // count stays at 3.
        const QString fake = t.folder() + QStringLiteral("/fake.xls");
        QVERIFY(QFile::copy(notes, fake));
        answerFileDialog(w, "ImportDialog", fake);
        w.Importer1Click();
        QCOMPARE(t.prompts.messages.size(), 1);
        QVERIFY(t.prompts.messages[0].startsWith("Impossible d'importer " + fake + " : ce n'est pas un classeur Excel"));
        QCOMPARE(t.rows("SELECT COUNT(*) FROM VEHICULES"), (QList<QStringList>{{"3"}}));
    }

    void nothingImported()
    {
        test::TestContext t(test::ContextOptions{.english = true});
        seedLogbook(t);
        TForm_list w(*t.ctx);
        const QString file = t.folder() + QStringLiteral("/empty.xlsx");
        // With every record deleted, both vehicles remain but the logbook is empty.
        t.db->execute("DELETE FROM PLEINS");
        // An empty logbook writes no workbook.
        answerFileDialog(w, "ExportDialog", file);
        // The window writes no workbook for an empty logbook, whereas exportLogbook, called
        // directly below, writes one with headers only.
        w.Exporter1Click();
        QVERIFY(!QFile::exists(file));
        // The import dialog already exists as a child of the window, titled in English, with a
        // first filter that covers .xlsx.
        QCOMPARE(test::control<QFileDialog>(w, "ImportDialog")->windowTitle(), QString("Import a file"));
        QVERIFY(test::control<QFileDialog>(w, "ImportDialog")->nameFilters().first().contains("*.xlsx"));

        const QString other = t.folder() + QStringLiteral("/other.xlsx");
        exportLogbook(*t.db, other, UnitSet{});  // headers only
        answerFileDialog(w, "ImportDialog", other);
        w.Importer1Click();
        // A workbook with only headers imports nothing, says so, and creates no vehicle, so the
        // count stays at 2.
        QCOMPARE(t.prompts.messages, QStringList{"No fill-up or expense imported"});
        QCOMPARE(t.rows("SELECT COUNT(*) FROM VEHICULES"), (QList<QStringList>{{"2"}}));
    }
};

QTEST_MAIN(TestWorkbookExchange)
#include "test_workbook_exchange.moc"
