// The logbook workbook cell by cell, without database or file: sheet names, header rows,
// the fill-up walk with its consumption and status texts, maintenance descriptions, comment
// cells, and the way imported rows become logbook rows.

#include "logbook/workbook_layout.h"
#include "platform/spreadsheet/workbook_writer.h"
#include "tests/support/fixture.h"

#include <QTest>

using namespace kt;
using workbook::Cell;
using workbook::DateSystem;
using workbook::Row;

namespace {

LogbookRecord fill(std::optional<qint64> km, QDate date, std::optional<double> volume, bool full,
                   const QString& comment = QString())
{
    LogbookRecord r;
    r.kind = kKindFillUp;
    r.odometer = km;
    r.date = date;
    r.volume = volume;
    r.price = 1.5;
    r.amount = volume ? std::optional<double>(*volume * 1.5) : std::nullopt;
    r.vidange = full ? 1 : 0;
    r.comment = comment;
    return r;
}

QStringList texts(const QList<Cell>& cells)
{
    QStringList out;
    for (const Cell& c : cells)
        out << c.text;
    return out;
}

Row row(const QList<Cell>& cells)
{
    Row r;
    r.number = 2;
    r.cells = cells;
    return r;
}

}  // namespace

class TestWorkbookLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected figures use a decimal comma even in the English rows, for example "    0,05"
    // and "    5,00 Gallons", so the default locale is set to French before any test runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Four language and unit combinations; only the price, volume, consumption and distance
    // headings change with the units.
    void headers_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<bool>("gallons");
        QTest::addColumn<QStringList>("expected");  // columns 3, 4, 7, 8
        QTest::newRow("fr km l") << false << false << false
                                 << QStringList{"Prix du Litre", "Nombre de Litres", "Consommation (Litre/100 kms)",
                                                "Kms Parcourus"};
        QTest::newRow("en km l") << true << false << false
                                 << QStringList{"Price of Liter", "Fuel Volume (Liters)", "Consumption (Liter/100 kms)",
                                                "Kms Done"};
        QTest::newRow("fr miles gallons") << false << true << true
                                          << QStringList{"Prix du Gallon", "Nombre de Gallons",
                                                         "Consommation (Gallons/Mile)", "Miles Parcourus"};
        // English with kilometres and gallons gives "Consumption (Gallons/Km)", so the distance
        // and volume words are picked separately rather than as a fixed pair.
        QTest::newRow("en km gallons") << true << false << true
                                       << QStringList{"Price of Gallon", "Fuel Volume (Gallons)",
                                                      "Consumption (Gallons/Km)", "Kms Done"};
    }
    void headers()
    {
        QFETCH(bool, english);
        QFETCH(bool, miles);
        QFETCH(bool, gallons);
        QFETCH(QStringList, expected);
        // The UnitSet is built in the order distance unit, volume unit, then the English flag, as
        // the walks below also build it.
        UnitSet units{miles ? DistanceUnit::Miles : DistanceUnit::Kilometres,
                      gallons ? VolumeUnit::Gallons : VolumeUnit::Litres, english};
        const QStringList all = texts(fillUpHeaders(units));
        // The header row must hold exactly kFillUpColumns cells so that it lines up with the rows
        // from VehicleSheetWalk::fillUpRow.
        QCOMPARE(all.size(), kFillUpColumns);
        // Indexes 2, 3, 6 and 7 are the 1-based columns 3, 4, 7 and 8 named in the data table.
        QCOMPARE((QStringList{all[2], all[3], all[6], all[7]}), expected);
        // The full-tank heading in column 6 depends on the language only, not on the units.
        QCOMPARE(all[5], english ? QString("Fill up tank") : QString("Plein du réservoir"));
        // Maintenance headers take only the language flag; "Date" and "Maintenance" are spelled
        // the same in both languages.
        QCOMPARE(texts(maintenanceHeaders(english)),
                 english ? QStringList({"Date", "Odometer", "Maintenance", "Total Cost", "Comments"})
                         : QStringList({"Date", "Compteur", "Maintenance", "Montant", "Commentaires"}));
    }

    // The fill-up walk by increasing odometer: columns 6, 7 and 8 of each row.
    void fillUpWalk()
    {
        // Every row shares one date except the undated one, so only odometer, volume and the full
        // flag drive the walk.
        const QDate d(2025, 5, 1);
        // Worked case for the third row: the reference is the full tank at 1000 and 10 litres are
        // pending from the partial at 1200, so (20 + 10) * 100 / 500 = 6,00 over 500 km. The last
        // row repeats odometer 2300, and the walk writes 0,00 and 0 rather than dividing by a zero
        // distance.
        const QList<LogbookRecord> records{
            fill(1000, d, 40, true),               // first full tank
            fill(1200, d, 10, false),              // partial: pending 10
            fill(1500, d, 20, true),               // (20 + 10) * 100 / 500
            fill(std::nullopt, d, 30, true),       // no odometer: running values kept
            fill(1900, QDate(), 30, true),         // no date: unknown, but becomes the reference
            fill(2300, d, std::nullopt, true),     // no volume
            fill(2300, d, 12.5, true),             // same odometer: 0
        };
        // Each entry holds cells 5, 6 and 7: the full-tank answer, then the consumption or a
        // status text, then the distance or a second status.
        const QList<QStringList> expected{
            {"Oui", "Premier plein", ""},
            {"Non", "Plein incomplet (   10,00 Litres)", ""},
            {"Oui", "    6,00", "500"},
            {"Oui", "Inconnu", "Plein incorrect"},
            {"Oui", "Inconnu", "Plein incorrect"},
            {"Oui", "Inconnu", "Plein incorrect"},
            {"Oui", "    0,00", "0"},
        };
        // The walk keeps state across calls: the reference odometer and the volume of pending
        // partial fill-ups. Rows must therefore be fed in increasing odometer order through one
        // walk per vehicle sheet.
        VehicleSheetWalk walk(UnitSet{DistanceUnit::Kilometres, VolumeUnit::Litres, false});
        for (int i = 0; i < records.size(); ++i) {
            const QList<Cell> cells = walk.fillUpRow(records[i]);
            // A data row always has kFillUpColumns cells, even when the volume or the odometer is
            // missing.
            QCOMPARE(cells.size(), kFillUpColumns);
            QCOMPARE((QStringList{cells[5].text, cells[6].text, cells[7].text}), expected[i]);
        }
        // Typed cells: a date, the odometer as a whole number, the figures as numbers.
        VehicleSheetWalk typed(UnitSet{DistanceUnit::Miles, VolumeUnit::Gallons, true});
        // The comment's CRLF is turned into a full stop after each line, giving "A6.Péage." in
        // cell 8.
        const QList<Cell> first = typed.fillUpRow(fill(1000, d, 40, true, QStringLiteral("A6\r\nPéage")));
        QCOMPARE(int(first[0].type), int(Cell::Type::Date));
        QCOMPARE(first[0].date, d);
        // The odometer goes out as a number cell, not text; 40 gallons at 1.5 from fill() gives
        // the amount of 60 in cell 4.
        QCOMPARE(first[1].number, 1000.0);
        QCOMPARE(first[3].number, 40.0);
        QCOMPARE(first[4].number, 60.0);
        QCOMPARE(first[5].text, QString("Yes"));
        QCOMPARE(first[6].text, QString("First fill-up"));
        QCOMPARE(first[8].text, QString("A6.Péage."));
        const QList<Cell> second = typed.fillUpRow(fill(1100, d, 5, false));
        // The partial volume is padded to a fixed width and followed by the volume unit's English
        // plural.
        QCOMPARE(second[6].text, QString("Incompleted fill up (    5,00 Gallons)"));
        const QList<Cell> third = typed.fillUpRow(fill(1200, d, 5, true));
        // In gallons per mile the factor is 1 instead of 100, so 10 gallons over 200 miles gives
        // 0,05.
        QCOMPARE(third[6].text, QString("    0,05"));  // (5 + 5) * 1 / 200
        // An undated full tank after a valid reference still puts the "Incorrect fill up" status
        // in the distance column.
        QCOMPARE(typed.fillUpRow(fill(1300, QDate(), 5, true))[7].text, QString("Incorrect fill up"));
    }

    // A full tank after a missed fill-up: "Oui" as any full tank, its status, no distance; the
    // next measure starts there.
    void missedFillUpInTheWalk_data()
    {
        // Same records in both languages; only the status texts change, the figures do not.
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("missed");
        QTest::addColumn<QStringList>("next");
        QTest::newRow("French") << false << QStringList{"Oui", "Plein après oubli", ""}
                                << QStringList{"Oui", "    6,00", "500"};
        QTest::newRow("English") << true << QStringList{"Yes", "Full tank after a missed fill-up", ""}
                                 << QStringList{"Yes", "    6,00", "500"};
    }

    // Trace: 1000 is a full tank, 1200 a partial of 10, and 1900 a full tank after a missed
    // fill-up. The 10 litres are dropped and 1900 becomes the new reference. Then there is a
    // partial of 5 at 2000 and a full 25 at 2400, so (25 + 5) * 100 / 500 = 6,00 over 500.
    void missedFillUpInTheWalk()
    {
        QFETCH(bool, english);
        const QDate d(2025, 5, 1);
        LogbookRecord missed = fill(1900, d, 40, true);
        // A vidange value of 2 marks a full tank after a missed fill-up, against 1 for a full tank
        // and 0 for a partial one.
        missed.vidange = 2;
        VehicleSheetWalk walk(UnitSet{DistanceUnit::Kilometres, VolumeUnit::Litres, english});
        walk.fillUpRow(fill(1000, d, 30, true));
        walk.fillUpRow(fill(1200, d, 10, false));  // before the gap: in no measure
        const QList<Cell> gap = walk.fillUpRow(missed);
        // QTEST compares against the data column named "missed".
        QTEST((QStringList{gap[5].text, gap[6].text, gap[7].text}), "missed");
        walk.fillUpRow(fill(2000, d, 5, false));
        const QList<Cell> next = walk.fillUpRow(fill(2400, d, 25, true));  // (25 + 5) * 100 / 500
        QTEST((QStringList{next[5].text, next[6].text, next[7].text}), "next");
    }

    void maintenanceDescriptions_data()
    {
        // Kind 2 is a maintenance row and kind 3 an expense; vidange 1 marks an oil change.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("vidange");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("description");
        QTest::newRow("oil change with filters") << 2 << 1 << "" << true << false << "Vidange (Filtres : Huile, Air)";
        QTest::newRow("oil change english") << 2 << 1 << "" << true << true << "Oil changed (Filters : Oil, Air)";
        // Maintenance without an oil change gets an empty description even though both filters are
        // set.
        QTest::newRow("other maintenance") << 2 << 0 << "" << true << false << "";
        QTest::newRow("expense") << 3 << 0 << "Péage" << true << false << "Dépense : Péage";
        QTest::newRow("expense english") << 3 << 0 << "Toll" << true << true << "Expense : Toll";
        // An expense with no category gets an empty description instead of a bare "Dépense : ".
        QTest::newRow("expense without category") << 3 << 0 << "" << true << false << "";
        // An undated row gets the unknown text in place of any description, whatever its kind or
        // category.
        QTest::newRow("undated maintenance") << 2 << 1 << "" << false << false << "Inconnu";
        QTest::newRow("undated expense") << 3 << 0 << "Péage" << false << true << "Unknown";
    }
    void maintenanceDescriptions()
    {
        QFETCH(int, kind);
        QFETCH(int, vidange);
        QFETCH(QString, category);
        QFETCH(bool, dated);
        QFETCH(bool, english);
        QFETCH(QString, description);
        LogbookRecord r;
        r.kind = kind;
        r.odometer = 1600;
        r.date = dated ? QDate(2026, 2, 1) : QDate();
        r.amount = 150;
        r.vidange = vidange;
        // Both filters are set on every case, so the oil change rows list "Huile, Air" or "Oil,
        // Air".
        r.filtreHuile = r.filtreAir = 1;
        r.category = category;
        // The comment cell uses the same full-stop conversion as fill-ups, giving
        // "Garage.Martin.".
        r.comment = QStringLiteral("Garage\r\nMartin");
        VehicleSheetWalk walk(UnitSet{DistanceUnit::Kilometres, VolumeUnit::Litres, english});
        const QList<Cell> cells = walk.maintenanceRow(r);
        QCOMPARE(cells.size(), kMaintenanceColumns);
        QCOMPARE(cells[2].text, description);
        // The amount is written as a number cell in column 4 for both kinds.
        QCOMPARE(cells[3].number, 150.0);
        QCOMPARE(cells[4].text, QString("Garage.Martin."));
    }

    // A comment cell ends each non-empty line with a full stop, unless the line already ends with
    // one. Reading a cell back keeps its text and turns line ends into CRLF, with a final CRLF.
    void comments_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("readBack");
        // An empty comment stays empty both ways, with no lone full stop and no CRLF added.
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("one line") << "Pneus" << "Pneus." << "Pneus.\r\n";
        QTest::newRow("two lines") << "Pneus\r\nAvant" << "Pneus.Avant." << "Pneus.Avant.\r\n";
        // A trailing line break adds no empty line, so "Pneus\r\n" writes the same cell as
        // "Pneus".
        QTest::newRow("trailing break") << "Pneus\r\n" << "Pneus." << "Pneus.\r\n";
        // Bare line feeds count as line ends too; the empty middle line becomes a lone full stop,
        // hence "..".
        QTest::newRow("bare line feeds") << "a\nb\n\nc" << "a.b..c." << "a.b..c.\r\n";
        QTest::newRow("already a full stop") << "Fait." << "Fait." << "Fait.\r\n";
    }
    void comments()
    {
        QFETCH(QString, comment);
        QFETCH(QString, cell);
        QFETCH(QString, readBack);
        QCOMPARE(commentCell(comment), cell);
        QCOMPARE(commentFromCell(cell), readBack);
        // Writing what was read back gives the same cell again, so repeated exports do not grow
        // the text.
        QCOMPARE(commentCell(commentFromCell(cell)), cell);  // stable over round trips
        // Line feeds inside a cell are read as line ends, each turned into CRLF.
        QCOMPARE(commentFromCell(QStringLiteral("l1\nl2")), QString("l1\r\nl2\r\n"));
    }

    void sheetKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fillUps");
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<QString>("prefix");
        // The kind comes from the text after the last underscore, and the prefix is everything
        // before it.
        QTest::newRow("fill-ups") << "Clio_Pleins" << true << false << "Clio";
        QTest::newRow("english maintenance") << "Clio_Maintenance" << false << true << "Clio";
        QTest::newRow("underscore in the name") << "Clio_2_Pleins" << true << false << "Clio_2";
        // "Maintenance" before the last underscore does not make a maintenance sheet here; only
        // "Fill-up" after it counts.
        QTest::newRow("word in the name") << "Maintenance van_Fill-up" << true << false << "Maintenance van";
        // A kind word with no underscore is still recognised, with an empty prefix.
        QTest::newRow("hand-made, no underscore") << "Pleins 2024" << true << false << "";
        QTest::newRow("hand-made, words after") << "Clio_Entretiens 2024" << false << true << "Clio";
        // Both kind words give both flags, with the text before the underscore as prefix.
        QTest::newRow("both words") << "Pleins_Entretiens 2024" << true << true << "Pleins";
        QTest::newRow("other sheet") << "Notes" << false << false << "";
        // Matching is case sensitive: "pleins" gives neither kind, although the prefix is still
        // split off.
        QTest::newRow("letter case counts") << "Clio_pleins" << false << false << "Clio";
    }
    void sheetKinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, fillUps);
        QFETCH(bool, maintenance);
        QFETCH(QString, prefix);
        const SheetKind kind = sheetKind(name);
        QCOMPARE(kind.fillUps, fillUps);
        QCOMPARE(kind.maintenance, maintenance);
        // The prefix is only checked when a kind was recognised.
        if (fillUps || maintenance)
            QCOMPARE(kind.prefix, prefix);
    }

    void prefixes_data()
    {
        QTest::addColumn<QStringList>("vehicles");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("prefixes");
        QTest::newRow("plain") << QStringList{"Clio", "Alpine"} << false << QStringList{"Clio", "Alpine"};
        // Each forbidden character, slash, brackets, question mark, star, colon and backslash,
        // becomes a hyphen.
        QTest::newRow("forbidden characters") << QStringList{"A/B [2]", "Q?*:\\"} << false
                                              << QStringList{"A-B -2-", "Q----"};
        // 20 characters (the longest a vehicle name may be) leave room for "_Entretiens" only.
        QTest::newRow("long english") << QStringList{"Renault Kangoo 1.5 d"} << true
                                      << QStringList{"Renault Kangoo 1.5 "};
        // The French suffixes are short enough for all 20 characters to stay.
        QTest::newRow("long french") << QStringList{"Renault Kangoo 1.5 d"} << false
                                     << QStringList{"Renault Kangoo 1.5 d"};
        // Names that collide after cutting, compared without letter case, get "~2", "~3" in their
        // last characters, so the prefix keeps the cut length of 19. The first one keeps its cut
        // form.
        QTest::newRow("equal once cut") << QStringList{"Renault Kangoo 1.5 d", "Renault Kangoo 1.5 e", "RENAULT KANGOO 1.5 f"}
                                        << true << QStringList{"Renault Kangoo 1.5 ", "Renault Kangoo 1.~2", "RENAULT KANGOO 1.~3"};
        // Short names that collide get "~2" appended rather than replacing characters.
        QTest::newRow("equal letter case aside") << QStringList{"clio", "Clio"} << false << QStringList{"clio", "Clio~2"};
        // A leading apostrophe is replaced by a hyphen like the forbidden characters.
        QTest::newRow("leading apostrophe") << QStringList{"'Titine"} << false << QStringList{"-Titine"};
    }
    void prefixes()
    {
        QFETCH(QStringList, vehicles);
        QFETCH(bool, english);
        QFETCH(QStringList, prefixes);
        const QStringList made = sheetPrefixes(vehicles, english);
        QCOMPARE(made, prefixes);
        QStringList names;
        // Each prefix with each suffix must raise no sheet-name problem against the names already
        // collected. This proves the prefixes never collide once made into sheet names.
        for (const QString& p : made) {
            for (const QString& suffix : {fillUpSheetSuffix(english), maintenanceSheetSuffix(english)}) {
                QCOMPARE(int(workbook::sheetNameProblem(p + suffix, names)), int(workbook::SheetNameProblem::None));
                names << p + suffix;
                // sheetKind gives back the prefix trimmed, so the trailing space of "Renault
                // Kangoo 1.5 " is lost on reading.
                QCOMPARE(sheetKind(p + suffix).prefix, p.trimmed());
            }
        }
    }

    void maintenanceRowsRead_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("flags");  // VIDANGE, FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS
        QTest::addColumn<QString>("category");
        // The fill-up flags are read back from the words in the description written by
        // maintenanceRow.
        QTest::newRow("oil change, oil and air filters")
            << "Vidange (Filtres : Huile, Air)" << 2 << QList<int>{1, 1, 1, 0} << "";
        QTest::newRow("english, one filter") << "Oil changed (Filter : Fuel)" << 2 << QList<int>{1, 0, 0, 1} << "";
        // English "Oil changed" with no filter part sets only the oil change flag.
        QTest::newRow("english, no filter") << "Oil changed" << 2 << QList<int>{1, 0, 0, 0} << "";
        // Filter words without an oil change phrase set the filters but leave vidange at 0.
        QTest::newRow("hand-made filter list") << "Huile Air" << 2 << QList<int>{0, 1, 1, 0} << "";
        QTest::newRow("empty") << "" << 2 << QList<int>{0, 0, 0, 0} << "";
        // An expense takes its category from the text after " : "; no flags are checked for it.
        QTest::newRow("expense") << "Dépense : Péage" << 3 << QList<int>{} << "Péage";
        QTest::newRow("english expense") << "Expense : Parking" << 3 << QList<int>{} << "Parking";
        QTest::newRow("expense without colon") << "Expenses" << 3 << QList<int>{} << "xpenses";
    }
    void maintenanceRowsRead()
    {
        QFETCH(QString, description);
        QFETCH(int, kind);
        QFETCH(QList<int>, flags);
        QFETCH(QString, category);
        // Maintenance columns are date, odometer, description, amount and comment, read here in
        // the 1900 date system for vehicle "Kangoo".
        const auto entry = maintenanceFromRow(row({Cell::ofDate(QDate(2025, 3, 10)), Cell::ofNumber(12100),
                                                   Cell::ofText(description), Cell::ofNumber(89.9),
                                                   Cell::ofText(QStringLiteral("Garage"))}),
                                              DateSystem::From1900, QStringLiteral("Kangoo"));
        QVERIFY(entry);
        QCOMPARE(entry->kind, kind);
        QCOMPARE(entry->vehicle, QString("Kangoo"));
        QCOMPARE(entry->date, QDate(2025, 3, 10));
        QCOMPARE(entry->odometer.value(), 12100);
        QCOMPARE(entry->amount.value(), 89.9);
        // The comment read back ends with CRLF, as commentFromCell gives.
        QCOMPARE(entry->comment, QString("Garage\r\n"));
        if (kind == 3) {
            QCOMPARE(entry->typeDepense, category);
        } else {
            QCOMPARE((QList<int>{*entry->vidange, *entry->filtreHuile, *entry->filtreAir, *entry->filtreGas}), flags);
        }
    }

    void fillUpRowsRead_data()
    {
        QTest::addColumn<QList<Cell>>("cells");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("vidange");
        const QDate d(2025, 3, 2);
        // Typed cells with "Oui" in column 6 give a full tank, vidange 1.
        QTest::newRow("typed cells") << QList<Cell>{Cell::ofDate(d), Cell::ofNumber(12000), Cell::ofNumber(1.859),
                                                    Cell::ofNumber(40.5), Cell::ofNumber(75.29), Cell::ofText("Oui")}
                                     << true << d << 1;
        // Text cells are parsed: a dd/MM/yyyy date, an odometer with surrounding spaces, decimal
        // comma or point, and an empty amount. English "Yes" counts as a full tank.
        QTest::newRow("texts as a user types them")
            << QList<Cell>{Cell::ofText("02/03/2025"), Cell::ofText(" 12000 "), Cell::ofText("1,859"),
                           Cell::ofText("40.5"), Cell::ofText(""), Cell::ofText("Yes")}
            << true << d << 1;
        // A date serial number is read in the 1904 system and gives the same date d. The lowercase
        // "oui" is not taken as a full tank, so vidange is 0.
        QTest::newRow("serial number in 1904 system")
            << QList<Cell>{Cell::ofNumber(44256), Cell::ofNumber(12000), Cell(), Cell(), Cell(), Cell::ofText("oui")}
            << true << d << 0;
        const QList<Cell> full{Cell::ofDate(d), Cell::ofNumber(12000), Cell::ofNumber(1.859), Cell::ofNumber(40.5),
                               Cell::ofNumber(75.29)};
        // "Oui" with the missed fill-up status in column 7 reads back as vidange 2.
        QTest::newRow("after a missed fill-up") << (full + QList<Cell>{Cell::ofText("Oui"), Cell::ofText("Plein après oubli")})
                                                << true << d << 2;
        // The status text is matched after trimming the spaces around it.
        QTest::newRow("after a missed fill-up, English")
            << (full + QList<Cell>{Cell::ofText("Yes"), Cell::ofText(" Full tank after a missed fill-up ")}) << true << d
            << 2;
        // "Non" wins over the missed fill-up status, so the row is a partial one with vidange 0.
        QTest::newRow("the status of a partial fill-up makes no full tank")
            << (full + QList<Cell>{Cell::ofText("Non"), Cell::ofText("Plein après oubli")}) << true << d << 0;
        // A consumption figure in column 7 is not a status, so the row stays a plain full tank.
        QTest::newRow("a consumption in the status column")
            << (full + QList<Cell>{Cell::ofText("Oui"), Cell::ofText("    6,00"), Cell::ofText("500")}) << true << d
            << 1;
        // An empty date still imports when the odometer is there; the date stays null.
        QTest::newRow("no date, odometer kept") << QList<Cell>{Cell(), Cell::ofNumber(12000)} << true << QDate() << 0;
        // Unreadable values in typed columns reject the whole row instead of leaving the field
        // empty.
        QTest::newRow("text in the odometer column")
            << QList<Cell>{Cell::ofDate(d), Cell::ofText("douze mille"), Cell::ofNumber(1.8)} << false << QDate() << 0;
        QTest::newRow("date in a number column")
            << QList<Cell>{Cell::ofDate(d), Cell::ofNumber(12000), Cell::ofDate(d)} << false << QDate() << 0;
        QTest::newRow("unreadable date") << QList<Cell>{Cell::ofText("hier"), Cell::ofNumber(12000)} << false
                                         << QDate() << 0;
        QTest::newRow("neither date nor odometer")
            << QList<Cell>{Cell(), Cell(), Cell(), Cell(), Cell::ofNumber(1234.5)} << false << QDate() << 0;
        QTest::newRow("odometer beyond the column") << QList<Cell>{Cell::ofDate(d), Cell::ofNumber(3e9)} << false
                                                    << QDate() << 0;
    }
    void fillUpRowsRead()
    {
        QFETCH(QList<Cell>, cells);
        QFETCH(bool, imported);
        QFETCH(QDate, date);
        QFETCH(int, vidange);
        // The date system is chosen by data tag, so only the serial number row is read in the 1904
        // system.
        const bool from1904 = QByteArray(QTest::currentDataTag()).contains("1904");
        const auto entry = fillUpFromRow(row(cells), from1904 ? DateSystem::From1904 : DateSystem::From1900,
                                         QStringLiteral("Kangoo"));
        QCOMPARE(bool(entry), imported);
        if (!entry)
            return;
        QCOMPARE(entry->kind, 1);
        QCOMPARE(entry->date, date);
        QCOMPARE(entry->odometer.value(), 12000);
        QCOMPARE(entry->vidange.value(), vidange);
        // The price is checked only when column 3 exists and is not empty.
        if (cells.size() > 2 && cells[2].type != Cell::Type::Empty)
            QCOMPARE(entry->price.value(), 1.859);
        // None of these rows has a comment cell, so the comment stays a null string rather than an
        // empty one.
        QVERIFY(entry->comment.isNull());
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestWorkbookLayout)
#include "test_workbook_layout.moc"
