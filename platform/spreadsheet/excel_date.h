#pragma once
// Dates as workbooks store them: a count of days from the start of the workbook's date
// system. In the 1900 system day 1 is 1 January 1900 and day 60 the 29 February 1900 that
// never was (kept for compatibility with early spreadsheets); in the 1904 system day 0 is
// 1 January 1904.

#include <QDate>

#include <optional>

namespace kt::workbook {

enum class DateSystem { From1900, From1904 };

// The day of a serial number (its fraction, the time of day, dropped); invalid for a
// serial before the system's first day and for the phantom 29 February 1900.
QDate dateFromSerial(double serial, DateSystem system);
// The serial of a day in the 1900 system; nothing for a day before 1 January 1900.
std::optional<double> serialFromDate(QDate date);

}  // namespace kt::workbook
