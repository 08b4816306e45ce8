#pragma once
// The logbook workbook, cell by cell: two sheets per vehicle (fill-ups, then maintenance and
// expenses), their names and header rows, and the rows a vehicle's records become. Import
// reads rows back into logbook rows. Data in, data out: no database, no file.

#include "entries/entry_row.h"
#include "entries/fill_up_texts.h"
#include "logbook/consumption_walk.h"
#include "logbook/logbook_record.h"
#include "platform/spreadsheet/cell.h"
#include "platform/spreadsheet/excel_date.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kt {

inline constexpr int kFillUpColumns = 9;
inline constexpr int kMaintenanceColumns = 5;

QString fillUpSheetSuffix(bool english);       // "_Pleins" / "_Fill-up"
QString maintenanceSheetSuffix(bool english);  // "_Entretiens" / "_Maintenance"

// The vehicle part of each vehicle's two sheet names, in the order given: the name itself
// when the workbook accepts it, otherwise made acceptable (characters the format refuses
// become "-", a name too long for the suffix is cut, names then equal letter case aside
// get "~2", "~3" ...), so that every vehicle still gets its own pair of sheets.
QStringList sheetPrefixes(const QStringList& vehicles, bool english);

QList<workbook::Cell> fillUpHeaders(const UnitSet& units);
QList<workbook::Cell> maintenanceHeaders(bool english);

// The comment cell: each line followed by "." (unless it ends with one), all in one line.
QString commentCell(const QString& comment);
// The comment read back: each line of the cell followed by a line break.
QString commentFromCell(const QString& cell);

// Turns one vehicle's records, met by increasing odometer, into rows; the fill-up rows carry
// the consumption since the previous full tank. A full tank after a missed fill-up reads "Oui"
// in column 6, as any full tank (so older programs import it as one), and its status text in
// column 7, which the import reads back.
class VehicleSheetWalk {
public:
    explicit VehicleSheetWalk(const UnitSet& units);

    bool isFillUp(const LogbookRecord& record) const { return record.kind == kKindFillUp; }
    QList<workbook::Cell> fillUpRow(const LogbookRecord& record);
    QList<workbook::Cell> maintenanceRow(const LogbookRecord& record) const;

private:
    UnitSet m_units;
    int m_factor;
    // The texts every row may take, made once per sheet rather than once per row.
    workbook::Cell m_yes, m_no, m_unknown, m_incorrect, m_first, m_afterMissed;
    QString m_partialHead, m_partialTail, m_expenseHead;
    ConsumptionWalk m_walk;
};

// What a sheet holds, from its name, and the vehicle prefix it names.
struct SheetKind {
    bool fillUps = false;
    bool maintenance = false;
    QString prefix;
};
SheetKind sheetKind(const QString& sheetName);

// The status text of a full tank after a missed fill-up in column 7.
QString afterMissedStatus(bool english);  // "Plein après oubli" / "Full tank after a missed fill-up"

// A workbook row as a logbook row of the given vehicle; nothing when a cell does not convert
// or the row has neither a date nor an odometer reading.
std::optional<EntryRow> fillUpFromRow(const workbook::Row& row, workbook::DateSystem system, const QString& vehicle);
std::optional<EntryRow> maintenanceFromRow(const workbook::Row& row, workbook::DateSystem system,
                                           const QString& vehicle);

// Cell conversions of the import; false when the cell does not convert. An empty cell gives
// an empty value.
bool cellAsDate(const workbook::Cell& cell, workbook::DateSystem system, QDate& date);
bool cellAsInteger(const workbook::Cell& cell, std::optional<qint64>& value);
bool cellAsNumber(const workbook::Cell& cell, std::optional<double>& value);
QString cellAsText(const workbook::Cell& cell);

}  // namespace kt
