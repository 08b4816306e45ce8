#pragma once
// Regional formats as every list, label and date field shows them.
//
// The short date is the locale's short format with the year always in four digits, so 2025
// never reads as "25" (nor a typed "25" as 1925).

#include <QDate>
#include <QLocale>
#include <QString>

namespace kt {

// locale's short date format, a year of fewer than four letters widened to "yyyy".
QString shortDateFormat(const QLocale& locale);
// date in that format.
QString shortDate(const QLocale& locale, QDate date);

// An amount in the locale's currency format; a negative amount reads "-4,50 €", never the
// accounting "(4,50 €)" some locales give.
QString currencyText(const QLocale& locale, double value, const QString& symbol, int decimals);

}  // namespace kt
