/*
 * Writes the whole logbook to one workbook. Vehicle names are read in key order and turned into
 * unique sheet prefixes, and each vehicle gets a fill-up sheet and a maintenance sheet, each with
 * a header in row 1. The vehicle's records are then walked from the end of the loaded list back to
 * its start, each going to the next free row of its sheet. A fresh VehicleSheetWalk per vehicle
 * carries the running consumption state from one fill-up to the next, and the file is written only
 * by the final commit.
 */
#include "logbook/workbook_export.h"

#include "core/database.h"
#include "logbook/logbook_repository.h"
#include "logbook/workbook_layout.h"
#include "platform/spreadsheet/workbook_writer.h"

#include <QFileInfo>

namespace kt {

namespace {

// Cell i of the list goes to column i + 1, since the sheet's columns start at 1.
void writeRow(workbook::WorkbookWriter& writer, int sheet, int row, const QList<workbook::Cell>& cells)
{
    for (int column = 0; column < cells.size(); ++column)
        writer.setCell(sheet, row, column + 1, cells[column]);
}

QStringList vehiclesInTableOrder(TDataModule1& db)
{
    QStringList names;
    Query q = db.query(QStringLiteral("SELECT NOM FROM VEHICULES\nWHERE NOM IS NOT NULL\nORDER BY CLE"));
    while (q.next())
        names << q->text(0);
    return names;
}

}  // namespace

bool logbookHasRows(TDataModule1& db)
{
    // The scalar is invalid only when the query returns no row.
    return db.scalar(QStringLiteral("SELECT FIRST 1 CLE FROM PLEINS")).isValid();
}

QString workbookFileName(const QString& chosen)
{
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    // Examples: "car" and "car." both give "car.xlsx", "car.XLS" gives "car.XLSX", "car.xls" gives
    // "car.xlsx", and "car.csv" is returned as it stands.
    if (suffix.isEmpty())
        return chosen + (chosen.endsWith(QLatin1Char('.')) ? QStringLiteral("xlsx") : QStringLiteral(".xlsx"));
    if (suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return chosen + (suffix == u"XLS" ? QStringLiteral("X") : QStringLiteral("x"));
    return chosen;
}

void exportLogbook(TDataModule1& db, const QString& fileName, const UnitSet& units)
{
    const QStringList vehicles = vehiclesInTableOrder(db);
    const QStringList prefixes = sheetPrefixes(vehicles, units.english);
    workbook::WorkbookWriter writer(fileName);
    const QList<workbook::Cell> fillUpHead = fillUpHeaders(units);
    const QList<workbook::Cell> maintenanceHead = maintenanceHeaders(units.english);
    // sheetPrefixes returns one prefix per name, in the same order, so prefixes[n] belongs to
    // vehicles[n].
    for (qsizetype n = 0; n < vehicles.size(); ++n) {
        const int fillUps = writer.addSheet(prefixes[n] + fillUpSheetSuffix(units.english));
        const int maintenance = writer.addSheet(prefixes[n] + maintenanceSheetSuffix(units.english));
        writeRow(writer, fillUps, 1, fillUpHead);
        writeRow(writer, maintenance, 1, maintenanceHead);
        const QList<LogbookRecord> records = loadLogbook(db, vehicles[n], KindFilter::All, 0, Comments::All);
        // The walk is made anew for each vehicle, so no consumption is computed across two
        // vehicles' readings.
        VehicleSheetWalk walk(units);
        // v and w are the next free rows on the fill-up and maintenance sheets, both starting
        // under the header row.
        int v = 2;
        int w = 2;
        // The records are walked from the end of the loaded list back to its start, because each
        // full tank's consumption depends on the readings met before it.
        for (qsizetype i = records.size() - 1; i >= 0; --i) {
            const LogbookRecord& r = records[i];
            if (walk.isFillUp(r))
                writeRow(writer, fillUps, v++, walk.fillUpRow(r));
            else
                writeRow(writer, maintenance, w++, walk.maintenanceRow(r));
        }
    }
    writer.commit();
}

}  // namespace kt
