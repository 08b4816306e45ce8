#pragma once
// The points of the five charts of one vehicle: consumption per full tank, price per volume
// unit, spending per month, spending per expense category and distance per month or year.

#include "logbook/logbook_record.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace kt {

enum class ChartKind { Consumption = 0, Price = 1, Spending = 2, Categories = 3, Distance = 4 };

struct ChartPoint {
    QString label;
    double value = 0.0;
    bool operator==(const ChartPoint&) const = default;
};

// A month's pair of bars.
struct MonthBars {
    QString label;
    double fuel = 0.0;
    double other = 0.0;
    bool operator==(const MonthBars&) const = default;
};

// Every function takes one vehicle's records of every kind met by increasing odometer (ties
// by key) and keeps those dated in the year, or all dated ones when year is 0.

// One point per full tank after the first, labelled with its date, as the logbook list
// computes it; a full tank at the reading of the previous one gives no point.
QList<ChartPoint> consumptionPoints(const QList<LogbookRecord>& records, int year, int factor, const QLocale& locale);
// One point per fill-up with a price.
QList<ChartPoint> pricePoints(const QList<LogbookRecord>& records, int year, const QLocale& locale);
// Fuel and other amounts per month as the months follow each other by odometer: a month met
// again after another one gets a second pair.
QList<MonthBars> monthlySpending(const QList<LogbookRecord>& records, int year, const QLocale& locale);
// The amount of the expenses per category, categories in alphabetical order; expenses without
// a category are left out.
QList<ChartPoint> categorySpending(const QList<LogbookRecord>& records, int year);
// With year 0 the distance of each year, else of each month of the year: the highest reading
// of the period minus its first one. Periods of no distance give no point.
QList<ChartPoint> distancePoints(const QList<LogbookRecord>& records, int year, const QLocale& locale);

// The mean of the values; 0 for none.
double averageOf(const QList<ChartPoint>& points);

}  // namespace kt
