/*
 * Builds the consumption report. ReportTally is fed one vehicle's fill-ups in odometer order
 * through add, which filters them, keeps the year's distance and turns each fill-up into at most
 * one value of the chosen statistic. record folds those values into a minimum, a maximum, a sum
 * and a ring of the latest ten, and line turns the totals into a ReportLine. reportLine runs that
 * walk over a list. reportColumns, reportStatisticCaption and reportHeaders give the window's
 * texts, and the seven headers follow the order of the seven columns.
 */
#include "stats/fuel_report.h"

#include "stats/stat_format.h"

namespace kt {

ReportTally::ReportTally(ReportStatistic statistic, int year, int factor)
    : m_statistic(statistic), m_year(year), m_walk(factor)
{
}

void ReportTally::record(double x)
{
    if (x > m_maximum)
        m_maximum = x;
    // While m_minimum is 0 it counts as unset, so the first value recorded always becomes the
    // minimum.
    if (x < m_minimum || m_minimum == 0.0)
        m_minimum = x;
    m_sum += x;
    // The slot cycles with the count: the eleventh value (count 10) goes to slot 0 and overwrites
    // the first value.
    m_lastTen[size_t(m_count % 10)] = x;
    ++m_count;
}

void ReportTally::add(const LogbookRecord& f)
{
    // Only kind 1 records count, and only when the reading, volume, price, amount and a valid date
    // are all present; a skipped record leaves every reading untouched.
    if (f.kind != 1 || !f.odometer || !f.volume || !f.price || !f.amount || !f.date.isValid())
        return;
    const qint64 k = *f.odometer;
    // The gap from the previous kept fill-up counts when this one is dated in the year. Readings
    // of 1000 in December and 1500 in January of the year add 500. The first fill-up has no
    // previous reading and adds nothing, and a year of 0 matches no valid date.
    if (f.date.year() == m_year && m_previousReading != 0)
        m_distanceThisYear += k - m_previousReading;
    m_previousReading = k;
    m_lastReading = k;

    const bool full = isFullTank(f.vidange);
    // Price and Volume values stand on one fill-up alone, so only the walking statistics restart
    // at a full tank that follows a missed fill-up.
    if (full && startsAfterMissed(f.vidange) && m_statistic != ReportStatistic::Price
        && m_statistic != ReportStatistic::Volume) {
        // Neither a consumption nor a tank's range over a fill-up never recorded.
        m_walk.restart(k);
        return;
    }
    switch (m_statistic) {
    case ReportStatistic::Consumption:
        if (!full) {
            m_walk.partial(*f.volume);
        } else {
            // A full tank at the same reading as the walk's start gives no value but still becomes
            // the new start on the next line.
            if (m_walk.started() && m_walk.distanceTo(k) != 0)
                record(m_walk.consumption(k, *f.volume));
            m_walk.fullTank(k);
        }
        break;
    case ReportStatistic::Price:
        record(*f.price);
        break;
    case ReportStatistic::Distance:
        if (!full) {
            m_walk.partial(*f.volume);
        } else {
            // Only legs driven on full tanks alone measure the range of a tank.
            if (m_walk.started() && m_walk.distanceTo(k) != 0 && m_walk.pending() == 0.0)
                record(double(m_walk.distanceTo(k)));
            m_walk.fullTank(k);
        }
        break;
    case ReportStatistic::Volume:
        if (full)
            record(*f.volume);
        break;
    }
}

ReportLine ReportTally::line(const QString& vehicle) const
{
    ReportLine line;
    line.vehicle = vehicle;
    line.lastReading = m_lastReading;
    line.distanceThisYear = m_distanceThisYear;
    line.minimum = m_minimum;
    line.maximum = m_maximum;
    // With no value recorded, the average stays 0, like the minimum and maximum.
    if (m_count > 0)
        line.average = m_sum / m_count;
    // From ten values on, the ring holds exactly the latest ten, so their plain mean is the
    // last-ten average.
    if (m_count >= 10) {
        double sum = 0.0;
        for (double x : m_lastTen)
            sum += x;
        line.lastTenAverage = sum / 10.0;
    }
    return line;
}

ReportLine reportLine(const QString& vehicle, const QList<LogbookRecord>& fillUps, ReportStatistic statistic,
                      int year, int factor)
{
    // One tally per call; fillUps must already be in odometer order, ties by key, as the walk
    // expects.
    ReportTally tally(statistic, year, factor);
    for (const LogbookRecord& f : fillUps)
        tally.add(f);
    return tally.line(vehicle);
}

QStringList reportColumns(const ReportLine& line, ReportStatistic statistic, const QLocale& locale)
{
    // Prices get three decimals and every other statistic two; the reading and the year's distance
    // are written as plain integers.
    const int decimals = statistic == ReportStatistic::Price ? 3 : 2;
    return {line.vehicle,
            QString::number(line.lastReading),
            QString::number(line.distanceThisYear),
            statFigure(line.minimum, decimals, locale),
            statFigure(line.maximum, decimals, locale),
            statFigure(line.average, decimals, locale),
            statFigure(line.lastTenAverage, decimals, locale)};
}

QString reportStatisticCaption(ReportStatistic statistic, DistanceUnit distance, VolumeUnit volume, bool english,
                               const QString& currency)
{
    const QString vs = volumeUnitLabel(volume, english, true);
    const QString v = volumeUnitLabel(volume, english, false);
    const QString ds = distanceUnitLabel(distance, true);
    const QString dg = distanceUnitLabel(distance, false);
    // Only kilometres with litres give a consumption per 100 distance units; any other pair is per
    // single unit.
    const bool metric = distance == DistanceUnit::Kilometres && volume == VolumeUnit::Litres;
    switch (statistic) {
    case ReportStatistic::Consumption:
        return (english ? QStringLiteral("Consumption (") : QStringLiteral("Consommation (")) + vs +
               (metric ? QStringLiteral("/100 ") + ds : QStringLiteral("/") + dg) + QStringLiteral(")");
    case ReportStatistic::Price:
        return english ? QStringLiteral("Price of %1 (%2)").arg(v, currency)
                       : QStringLiteral("Prix du %1 (%2)").arg(v, currency);
    case ReportStatistic::Distance:
        return (english ? QStringLiteral("Autonomy (") : QStringLiteral("Autonomie (")) + ds + QStringLiteral(")");
    case ReportStatistic::Volume:
        return (english ? QStringLiteral("Volume (") : QStringLiteral("Volume pris (")) + vs + QStringLiteral(")");
    }
    // Reached only for a value outside the enumeration, giving an empty caption.
    return {};
}

QStringList reportHeaders(bool english)
{
    // The seven titles follow reportColumns: name, reading, year's distance, minimum, maximum,
    // average and last-ten average.
    if (english)
        return {QStringLiteral("Vehicle"), QStringLiteral("Odometer"), QStringLiteral("This year"), QStringLiteral("Min"),
                QStringLiteral("Max"), QStringLiteral("Average"), QStringLiteral("last 10 fill up")};
    return {QStringLiteral("Véhicule"), QStringLiteral("Compteur"), QStringLiteral("Cette année"),
            QStringLiteral("Mini"), QStringLiteral("Maxi"), QStringLiteral("Moyenne"),
            QStringLiteral("10 derniers pleins")};
}

}  // namespace kt
