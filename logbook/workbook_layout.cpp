/*
 * Builds the cells of the logbook workbook and reads them back. On writing, vehicle names become
 * sheet prefixes, header rows are built in French or English, and VehicleSheetWalk turns one
 * vehicle's records into rows. The walk must be fed in odometer order, because m_walk keeps the
 * last full-tank reading and the partial volumes between calls. On reading, sheetKind classifies a
 * sheet by its name, and the cellAs functions convert single cells. Those functions return false
 * for an unreadable cell and true with no value for an empty one. fillUpFromRow and
 * maintenanceFromRow build an entry from them, or nothing when any cell fails.
 */
#include "logbook/workbook_layout.h"

#include "core/regional_format.h"
#include "entries/fill_up_calc.h"
#include "logbook/list_rows.h"
#include "platform/spreadsheet/workbook_writer.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace kt {

using workbook::Cell;

namespace {

QString tr2(bool english, const char* french, const char* englishText)
{
    return english ? QString::fromUtf8(englishText) : QString::fromUtf8(french);
}

// A missing value becomes an empty cell, so the sheet shows a blank rather than zero.
Cell optionalNumber(const std::optional<double>& value) { return value ? Cell::ofNumber(*value) : Cell(); }
Cell optionalInteger(const std::optional<qint64>& value) { return value ? Cell::ofNumber(double(*value)) : Cell(); }
Cell dateCell(QDate date) { return date.isValid() ? Cell::ofDate(date) : Cell(); }

// The lines of a text as a text box splits them: a line break ends a line, and a break at
// the very end adds no empty line.
QStringList linesOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    // "\r\n" comes first in the pattern so that a CRLF pair makes one break, not two. Examples:
    // "a\nb\n" gives ["a","b"], and "\n" gives [""].
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool parseNumber(const QString& typed, double& value)
{
    const QString text = typed.trimmed();
    bool ok = false;
    // The system locale is tried first, then the C locale, so a point-decimal number still reads
    // where the system locale uses a comma. Infinite and NaN results count as failures.
    value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value);
}

}  // namespace

QString fillUpSheetSuffix(bool english) { return tr2(english, "_Pleins", "_Fill-up"); }
QString maintenanceSheetSuffix(bool english) { return tr2(english, "_Entretiens", "_Maintenance"); }

QStringList sheetPrefixes(const QStringList& vehicles, bool english)
{
    // The room is the sheet name limit minus the longer of the two suffixes, so both of a
    // vehicle's sheet names fit. In English the longer suffix is "_Maintenance", 12 characters.
    const int room = workbook::kMaxSheetNameLength
                     - int(qMax(fillUpSheetSuffix(english).size(), maintenanceSheetSuffix(english).size()));
    QStringList prefixes;
    for (const QString& vehicle : vehicles) {
        QString prefix = vehicle;
        // Characters barred from sheet names become '-', and so does a leading apostrophe.
        for (QChar& c : prefix)
            if (QStringView(u"[]:*?/\\").contains(c))
                c = QLatin1Char('-');
        if (prefix.startsWith(QLatin1Char('\'')))
            prefix[0] = QLatin1Char('-');
        prefix.truncate(room);
        auto taken = [&prefixes](const QString& p) { return prefixes.contains(p, Qt::CaseInsensitive); };
        // Prefixes are compared without regard to case. For "Car", "car" and "CAR" the result is
        // "Car", "car~2" and "CAR~3". The base is cut so that the mark still fits within the room.
        if (taken(prefix)) {
            const QString base = prefix;
            for (int n = 2;; ++n) {
                const QString mark = QLatin1Char('~') + QString::number(n);
                prefix = base.left(room - mark.size()) + mark;
                if (!taken(prefix))
                    break;
            }
        }
        prefixes << prefix;
    }
    return prefixes;
}

QList<Cell> fillUpHeaders(const UnitSet& units)
{
    const bool en = units.english;
    const QString v = units.volumeLabel(false);
    const QString vs = units.volumeLabel(true);
    QString consumption;
    // Only a factor of 100 gets the fixed litre-per-100 header. Any other pair of units is
    // labelled volume/distance.
    if (consumptionFactor(units.distance, units.volume) == 100)
        consumption = tr2(en, "Consommation (Litre/100 kms)", "Consumption (Liter/100 kms)");
    else
        consumption = tr2(en, "Consommation (", "Consumption (") + vs + QLatin1Char('/') + units.distanceLabel(false)
                      + QLatin1Char(')');
    const QStringList texts{
        QStringLiteral("Date"),
        tr2(en, "Compteur", "Odometer"),
        tr2(en, "Prix du ", "Price of ") + v,
        en ? QStringLiteral("Fuel Volume (") + vs + QLatin1Char(')') : QStringLiteral("Nombre de ") + vs,
        tr2(en, "Montant du plein", "Total Cost"),
        tr2(en, "Plein du réservoir", "Fill up tank"),
        consumption,
        units.distanceLabel(true) + tr2(en, " Parcourus", " Done"),
        tr2(en, "Commentaires", "Comments"),
    };
    QList<Cell> cells;
    for (const QString& text : texts)
        cells << Cell::ofText(text);
    return cells;
}

QList<Cell> maintenanceHeaders(bool english)
{
    return {Cell::ofText(QStringLiteral("Date")), Cell::ofText(tr2(english, "Compteur", "Odometer")),
            Cell::ofText(QStringLiteral("Maintenance")), Cell::ofText(tr2(english, "Montant", "Total Cost")),
            Cell::ofText(tr2(english, "Commentaires", "Comments"))};
}

QString commentCell(const QString& comment)
{
    QString cell;
    // A line that already ends with a full stop gets no second one, so that a comment read
    // back from a workbook is written again as it was read.
    for (const QString& line : linesOf(comment))
        cell += line.endsWith(QLatin1Char('.')) ? line : line + QLatin1Char('.');
    return cell;
}

QString commentFromCell(const QString& cell)
{
    QString comment;
    // Each line is followed by CRLF, so "x" gives "x\r\n", and an empty cell gives an empty
    // comment.
    for (const QString& line : linesOf(cell))
        comment += line + QStringLiteral("\r\n");
    return comment;
}

// The fixed cells are built once for the walk rather than once per row.
VehicleSheetWalk::VehicleSheetWalk(const UnitSet& units)
    : m_units(units), m_factor(consumptionFactor(units.distance, units.volume)),
      m_yes(Cell::ofText(tr2(units.english, "Oui", "Yes"))),
      m_no(Cell::ofText(tr2(units.english, "Non", "No"))),
      m_unknown(Cell::ofText(tr2(units.english, "Inconnu", "Unknown"))),
      m_incorrect(Cell::ofText(tr2(units.english, "Plein incorrect", "Incorrect fill up"))),
      m_first(Cell::ofText(tr2(units.english, "Premier plein", "First fill-up"))),
      m_afterMissed(Cell::ofText(afterMissedStatus(units.english))),
      m_partialHead(tr2(units.english, "Plein incomplet (", "Incompleted fill up (")),
      m_partialTail(QLatin1Char(' ') + units.volumeLabel(true) + QLatin1Char(')')),
      m_expenseHead(tr2(units.english, "Dépense : ", "Expense : ")),
      m_walk(m_factor)
{
}

// Each call moves the walk forward, so rows must be asked for in odometer order. cells[6] and
// cells[7] are the consumption or status column and the distance column, which start blank.
QList<Cell> VehicleSheetWalk::fillUpRow(const LogbookRecord& r)
{
    QList<Cell> cells{dateCell(r.date),
                      optionalInteger(r.odometer),
                      optionalNumber(r.price),
                      optionalNumber(r.volume),
                      optionalNumber(r.amount),
                      isFullTank(r.vidange) ? m_yes : m_no,
                      Cell(),
                      Cell(),
                      r.comment.isEmpty() ? Cell() : Cell::ofText(commentCell(r.comment))};
    // A partial fill adds its volume, or 0 when it has none, to the walk. The consumption column
    // shows that volume in place of a consumption.
    if (!isFullTank(r.vidange)) {
        m_walk.partial(r.volume.value_or(0.0));
        cells[6] = Cell::ofText(m_partialHead + rightFigure(r.volume.value_or(0.0)) + m_partialTail);
    } else if (!r.odometer) {
        cells[6] = m_unknown;
        cells[7] = m_incorrect;
    } else if (startsAfterMissed(r.vidange)) {
        cells[6] = m_afterMissed;
        m_walk.restart(*r.odometer);
    } else {
        const qint64 k = *r.odometer;
        // In the three cases below fullTank(k) runs every time, so even a row marked incorrect
        // becomes the start of the next distance.
        if (!m_walk.started()) {
            cells[6] = m_first;
        } else if (r.volume && r.date.isValid()) {
            cells[6] = Cell::ofText(rightFigure(m_walk.consumption(k, *r.volume)));
            cells[7] = Cell::ofText(QString::number(m_walk.distanceTo(k)));
        } else {
            cells[6] = m_unknown;
            cells[7] = m_incorrect;
        }
        m_walk.fullTank(k);
    }
    return cells;
}

QList<Cell> VehicleSheetWalk::maintenanceRow(const LogbookRecord& r) const
{
    Cell description;
    // A missing odometer or an invalid date marks any row as unknown, expenses included. An
    // expense without a category, or maintenance with vidange 0, leaves the description empty.
    if (!r.odometer || !r.date.isValid())
        description = m_unknown;
    else if (r.kind == kKindExpense)
        description = r.category.isEmpty() ? Cell() : Cell::ofText(m_expenseHead + r.category);
    else if (r.vidange != 0)
        description = Cell::ofText(maintenanceDescription(r, m_units.english));
    return {dateCell(r.date), optionalInteger(r.odometer), description, optionalNumber(r.amount),
            r.comment.isEmpty() ? Cell() : Cell::ofText(commentCell(r.comment))};
}

QString afterMissedStatus(bool english)
{
    return tr2(english, "Plein après oubli", "Full tank after a missed fill-up");
}

SheetKind sheetKind(const QString& name)
{
    SheetKind kind;
    // A name that ends with one of the workbook's own suffixes says exactly what it holds
    // and whose it is, even when the vehicle's name holds "_" or one of the words.
    const struct {
        const char16_t* suffix;
        bool fillUps;
    } suffixes[] = {{u"_Pleins", true}, {u"_Fill-up", true}, {u"_Entretiens", false}, {u"_Maintenance", false}};
    for (const auto& s : suffixes) {
        const QStringView suffix(s.suffix);
        // The suffixes are matched with exact case. For example "Car_Maintenance" gives a
        // maintenance sheet with the prefix "Car", and "Car_x_Pleins" gives a fill-up sheet with
        // the prefix "Car_x".
        if (name.endsWith(suffix)) {
            kind.fillUps = s.fillUps;
            kind.maintenance = !s.fillUps;
            kind.prefix = name.chopped(suffix.size()).trimmed();
            return kind;
        }
    }
    // This fallback looks for the words anywhere in the name, so both flags can be set. The prefix
    // stops at the first underscore, and a name with no underscore gets an empty prefix, which
    // createVehicleForImport turns into "Import".
    kind.fillUps = name.contains(u"Pleins") || name.contains(u"Fill-up");
    kind.maintenance = name.contains(u"Entretiens") || name.contains(u"Maintenance");
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    kind.prefix = underscore < 0 ? QString() : name.left(underscore).trimmed();
    return kind;
}

bool cellAsDate(const Cell& cell, workbook::DateSystem system, QDate& date)
{
    // True with an invalid date means the cell was empty. False means the cell holds something
    // that is not a date.
    date = QDate();
    switch (cell.type) {
    case Cell::Type::Empty:
        return true;
    case Cell::Type::Date:
        date = cell.date;
        return date.isValid();
    case Cell::Type::Number:
        date = workbook::dateFromSerial(cell.number, system);
        return date.isValid();
    case Cell::Type::Text:
        break;
    }
    const QString text = cell.text.trimmed();
    if (text.isEmpty())
        return true;
    const QLocale locale;
    // The formats are tried in this order, and the locale's own short format is the last resort.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), shortDateFormat(locale), QStringLiteral("dd/MM/yyyy")}) {
        date = locale.toDate(text, format);
        if (date.isValid())
            return true;
    }
    date = locale.toDate(text, QLocale::ShortFormat);
    return date.isValid();
}

bool cellAsNumber(const Cell& cell, std::optional<double>& value)
{
    // A date cell is not accepted as a number. An empty cell, or blank text, succeeds with no
    // value.
    value.reset();
    double number = 0.0;
    switch (cell.type) {
    case Cell::Type::Empty:
        return true;
    case Cell::Type::Number:
        number = cell.number;
        break;
    case Cell::Type::Text:
        if (cell.text.trimmed().isEmpty())
            return true;
        if (!parseNumber(cell.text, number))
            return false;
        break;
    case Cell::Type::Date:
        return false;
    }
    if (!std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool cellAsInteger(const Cell& cell, std::optional<qint64>& value)
{
    value.reset();
    std::optional<double> number;
    if (!cellAsNumber(cell, number))
        return false;
    if (!number)
        return true;
    // The column holds 32-bit whole numbers.
    const double rounded = std::round(*number);
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return false;
    value = qint64(rounded);
    return true;
}

QString cellAsText(const Cell& cell)
{
    switch (cell.type) {
    case Cell::Type::Empty:
        return {};
    case Cell::Type::Text:
        return cell.text;
    case Cell::Type::Number:
        // Up to 15 significant digits are kept, so a number read from a text column is not cut
        // short.
        return QString::number(cell.number, 'g', 15);
    case Cell::Type::Date:
        return shortDate(QLocale(), cell.date);
    }
    return {};
}

namespace {

// The columns every kind of row shares: date, odometer and the amount, and the comment.
bool readCommonCells(const workbook::Row& row, workbook::DateSystem system, int amountColumn, int commentColumn,
                     EntryRow& entry)
{
    // The date is in column 1 and the odometer in column 2. Any unreadable cell rejects the whole
    // row.
    if (!cellAsDate(row.at(1), system, entry.date) || !cellAsInteger(row.at(2), entry.odometer)
        || !cellAsNumber(row.at(amountColumn), entry.amount))
        return false;
    // A row that places a record neither in time nor by distance cannot be a record: a total
    // under the table, say.
    if (!entry.date.isValid() && !entry.odometer)
        return false;
    entry.comment = commentFromCell(cellAsText(row.at(commentColumn)));
    return true;
}

}  // namespace

std::optional<EntryRow> fillUpFromRow(const workbook::Row& row, workbook::DateSystem system, const QString& vehicle)
{
    EntryRow entry;
    entry.kind = kKindFillUp;
    entry.vehicle = vehicle;
    // The fill-up columns follow fillUpHeaders: price in 3, volume in 4, amount in 5, the
    // full-tank flag in 6, status in 7 and the comment in 9.
    if (!readCommonCells(row, system, 5, 9, entry) || !cellAsNumber(row.at(3), entry.price)
        || !cellAsNumber(row.at(4), entry.volume))
        return std::nullopt;
    const QString full = cellAsText(row.at(6));
    const QString status = cellAsText(row.at(7)).trimmed();
    // Column 7 is the one fillUpRow fills with the after-missed status. Both languages are
    // accepted, so a workbook written in either one reads back the same way.
    const bool afterMissed = status == afterMissedStatus(false) || status == afterMissedStatus(true);
    // Only the exact texts "Oui" and "Yes" mark a full tank. Any other text reads as a partial
    // fill.
    entry.vidange = vidangeOf(full == u"Oui" || full == u"Yes", afterMissed);
    return entry;
}

std::optional<EntryRow> maintenanceFromRow(const workbook::Row& row, workbook::DateSystem system,
                                           const QString& vehicle)
{
    EntryRow entry;
    entry.vehicle = vehicle;
    if (!readCommonCells(row, system, 4, 5, entry))
        return std::nullopt;
    const QString s = cellAsText(row.at(3));
    // "Dépense" and "Expense" are both seven characters long. The category starts two characters
    // after the colon, so "Dépense : Parking" gives "Parking".
    const QString head = s.left(7);
    if (head == u"Dépense" || head == u"Expense") {
        entry.kind = kKindExpense;
        entry.typeDepense = s.mid(s.indexOf(QLatin1Char(':')) + 2);
        return entry;
    }
    entry.kind = kKindMaintenance;
    const bool oilChanged = s.contains(u"Vidange") || s.contains(u"Oil changed");
    entry.vidange = oilChanged ? 1 : 0;
    const qsizetype colon = s.indexOf(QLatin1Char(':'));
    QString filters = colon < 0 ? s : s.mid(colon + 1);
    // The filter names follow the colon; without one, the words of the oil change itself
    // ("Oil changed") name no filter.
    if (colon < 0)
        filters.remove(QStringLiteral("Oil changed"));
    // For example "Vidange : Huile, Air" gives an oil change plus the oil and air filters.
    entry.filtreHuile = filters.contains(u"Oil") || filters.contains(u"Huile") ? 1 : 0;
    entry.filtreAir = filters.contains(u"Air") ? 1 : 0;
    entry.filtreGas = filters.contains(u"Essence") || filters.contains(u"Fuel") ? 1 : 0;
    return entry;
}

}  // namespace kt
