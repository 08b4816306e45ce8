/*
 * Converts between workbook day serials and dates by adding to or subtracting from fixed Julian
 * day numbers.
 */
#include "platform/spreadsheet/excel_date.h"

#include <cmath>

namespace kt::workbook {

namespace {

const qint64 k1899Dec30 = QDate(1899, 12, 30).toJulianDay();
const qint64 k1899Dec31 = QDate(1899, 12, 31).toJulianDay();
const qint64 k1904Jan1 = QDate(1904, 1, 1).toJulianDay();
const qint64 k1900Mar1 = QDate(1900, 3, 1).toJulianDay();

}  // namespace

QDate dateFromSerial(double serial, DateSystem system)
{
    // Non-finite and negative serials give an invalid date, as do serials above 3e6.
    if (!std::isfinite(serial) || serial < 0 || serial > 3e6)
        return {};
    const auto day = qint64(std::floor(serial));
    if (system == DateSystem::From1904)
        return QDate::fromJulianDay(k1904Jan1 + day);
    if (day == 0 || day == 60)
        return {};
    // Days before 60 count from 31 December 1899, so day 1 is 1 January 1900. Later days count
    // from 30 December 1899, which absorbs the phantom day: day 61 is 1 March 1900.
    return QDate::fromJulianDay((day < 60 ? k1899Dec31 : k1899Dec30) + day);
}

std::optional<double> serialFromDate(QDate date)
{
    if (!date.isValid() || date.year() < 1900)
        return std::nullopt;
    const qint64 jd = date.toJulianDay();
    // This is the inverse of the same offsets: 28 February 1900 gives 59 and 1 March 1900 gives
    // 61.
    return double(jd - (jd < k1900Mar1 ? k1899Dec31 : k1899Dec30));
}

}  // namespace kt::workbook
