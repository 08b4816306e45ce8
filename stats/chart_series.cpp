/*
 * Turns logbook records into chart data: consumption and price points, spending per month and per
 * category, and distance per month or per year. Each function walks the records in the order given
 * and filters by year, with 0 meaning every year. Records lacking the value being plotted are
 * skipped.
 */
#include "stats/chart_series.h"

#include "logbook/consumption_walk.h"

#include <QMap>

#include <algorithm>

namespace kt {

namespace {

bool inYear(const LogbookRecord& r, int year)
{
    // Year 0 accepts any valid date; an invalid date is always rejected.
    return r.date.isValid() && (year == 0 || r.date.year() == year);
}

QString monthLabel(int month, int year, const QLocale& locale)
{
    return locale.monthName(month, QLocale::ShortFormat) + QLatin1Char(' ') + QString::number(year);
}

}  // namespace

QList<ChartPoint> consumptionPoints(const QList<LogbookRecord>& records, int year, int factor, const QLocale& locale)
{
    QList<ChartPoint> points;
    ConsumptionWalk walk(factor);
    for (const LogbookRecord& r : records) {
        if (r.kind != 1 || !inYear(r, year) || !r.odometer || !r.volume)
            continue;
        const qint64 k = *r.odometer;
        // A partial fill adds its volume to the walk, and a restart marker begins a new stretch
        // with no point. A full tank gives a point only after an earlier full tank and over a
        // nonzero distance, which keeps the division away from zero.
        if (!isFullTank(r.vidange)) {
            walk.partial(*r.volume);
            continue;
        }
        if (startsAfterMissed(r.vidange)) {
            walk.restart(k);
            continue;
        }
        if (walk.started() && walk.distanceTo(k) != 0)
            points.append({locale.toString(r.date, QLocale::ShortFormat), walk.consumption(k, *r.volume)});
        walk.fullTank(k);
    }
    return points;
}

QList<ChartPoint> pricePoints(const QList<LogbookRecord>& records, int year, const QLocale& locale)
{
    QList<ChartPoint> points;
    for (const LogbookRecord& r : records) {
        if (r.kind == 1 && inYear(r, year) && r.price)
            points.append({locale.toString(r.date, QLocale::ShortFormat), *r.price});
    }
    return points;
}

QList<MonthBars> monthlySpending(const QList<LogbookRecord>& records, int year, const QLocale& locale)
{
    QList<MonthBars> bars;
    int month = 0;
    int monthYear = 0;
    double fuel = 0.0;
    double other = 0.0;
    // flush adds a bar only when the month had spending, then resets both totals; fuel 50 and
    // other 20 in March give one bar.
    const auto flush = [&] {
        if (fuel != 0.0 || other != 0.0)
            bars.append({monthLabel(month, monthYear, locale), fuel, other});
        fuel = other = 0.0;
    };
    for (const LogbookRecord& r : records) {
        if (r.kind < 1 || !inYear(r, year) || !r.amount)
            continue;
        // A bar ends when the month or year differs from the previous record's, so unsorted
        // records can give the same month twice.
        if (r.date.month() != month || r.date.year() != monthYear)
            flush();
        month = r.date.month();
        monthYear = r.date.year();
        (r.kind == 1 ? fuel : other) += *r.amount;
    }
    flush();
    return bars;
}

QList<ChartPoint> categorySpending(const QList<LogbookRecord>& records, int year)
{
    QMap<QString, double> totals;
    for (const LogbookRecord& r : records) {
        // The year line of the query keeps undated expenses out only when a year is chosen.
        if (r.kind != 3 || !r.amount || (year != 0 && !inYear(r, year)))
            continue;
        const QString category = r.category.trimmed();
        // Blank categories are dropped, and QMap orders the points by category text.
        if (!category.isEmpty())
            totals[category] += *r.amount;
    }
    QList<ChartPoint> points;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        points.append({it.key(), it.value()});
    return points;
}

QList<ChartPoint> distancePoints(const QList<LogbookRecord>& records, int year, const QLocale& locale)
{
    const bool perYear = year == 0;
    QList<ChartPoint> points;
    bool begun = false;
    int currentYear = 0;
    int currentMonth = 0;
    qint64 first = 0;
    qint64 highest = 0;
    const auto flush = [&] {
        if (highest - first != 0)
            points.append({perYear ? QString::number(currentYear) : monthLabel(currentMonth, currentYear, locale),
                           double(highest - first)});
    };
    for (const LogbookRecord& r : records) {
        if (r.kind < 1 || !inYear(r, year) || !r.odometer)
            continue;
        const qint64 k = *r.odometer;
        const int y = r.date.year();
        const int m = perYear ? 0 : r.date.month();
        if (!begun) {
            begun = true;
            currentYear = y;
            currentMonth = m;
        }
        // With year 0 the month is forced to 0, so each period is a whole year; its value is the
        // highest odometer minus the first, e.g. 12000 then 13500 gives 1500.
        if (y == currentYear && m == currentMonth) {
            if (first == 0)
                first = k;
            highest = std::max(highest, k);
        } else if (y > currentYear || (y == currentYear && m > currentMonth)) {
            flush();
            first = highest = k;
            currentYear = y;
            currentMonth = m;
        }
        // A record dated before the current period is passed over.
    }
    flush();
    return points;
}

double averageOf(const QList<ChartPoint>& points)
{
    if (points.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (const ChartPoint& p : points)
        sum += p.value;
    // The mean of the values, or 0 when there are no points.
    return sum / double(points.size());
}

}  // namespace kt
