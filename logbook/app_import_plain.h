#pragma once
// A plain CSV with a header row, read with the columns the user maps: date, odometer,
// volume, price, amount, full tank. Its figures are taken in the program's units.

#include "logbook/app_import_csv.h"
#include "logbook/app_import_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kt {

// The header and the records of a plain CSV.
struct PlainCsvTable {
    QChar separator = QLatin1Char(',');
    QStringList header;
    QList<CsvRecord> rows;  // the records after the header
};

PlainCsvTable readPlainCsv(const QString& text);

// The column of each field, -1 when the file has none.
struct PlainCsvMapping {
    int date = -1;
    int odometer = -1;
    int volume = -1;
    int price = -1;    // price of one volume unit
    int amount = -1;   // total paid
    int full = -1;     // without it every fill-up is a full tank
    QString dateFormat;
    bool decimalComma = false;
};

// The columns guessed from the header's names, the date format from the first rows, the
// decimal mark from the separator and the figures.
PlainCsvMapping guessPlainCsvMapping(const PlainCsvTable& table);

// Whether a text of the full-tank column says full: "Y", "yes", "oui", "1", "true", "x" ...
// Nothing when it says neither full nor partial.
std::optional<bool> readFullTank(const QString& text);

// The fill-ups of the table in one vehicle of that name; a row that does not convert is
// listed in error with its reason.
ImportedLog parsePlainCsv(const PlainCsvTable& table, const PlainCsvMapping& mapping, const QString& vehicle,
                          bool english);

}  // namespace kt
