/*
 * Builds one vehicle's summary over a chosen year and month, and turns it into the six localized
 * texts of a list row for the fuel or the cost choice. A SummaryTally takes the records one at a
 * time. It skips any record with no reading or dated outside its SummaryPeriod, adds fuel and cost
 * figures into one SummaryFigures, and passes each counted fill-up to a ConsumptionWalk that
 * yields the consumption samples. take then hands the figures out under the vehicle's name. The
 * other free functions give the matching row, header, month, year and caption texts in French or
 * English.
 */
#include "stats/yearly_summary.h"

#include "stats/stat_format.h"

#include <algorithm>

namespace kt {

// A year or month of 0 matches any value, but an invalid date never matches, even when both are 0.
// For example, the period {2025, 0} takes every valid date in 2025.
bool SummaryPeriod::contains(const QDate& date) const
{
    return date.isValid() && (year == 0 || date.year() == year) && (month == 0 || date.month() == month);
}

// The first reading replaces the 0 that marks an empty range, so min does not keep that 0. highest
// starts at 0, which any positive reading overtakes. For example, 12000 then 9000 give lowest
// 9000, highest 12000 and a span of 3000.
void ReadingRange::add(qint64 reading)
{
    if (lowest == 0)
        lowest = reading;
    lowest = std::min(lowest, reading);
    highest = std::max(highest, reading);
}

SummaryTally::SummaryTally(const SummaryPeriod& period, int factor) : m_period(period), m_walk(factor) {}

// Nothing here sorts the records. The leg and the consumption both compare each fill-up with
// earlier ones, so the records must already come in the order the walk expects.
void SummaryTally::add(const LogbookRecord& r)
{
    if (!r.odometer || !m_period.contains(r.date))
        return;
    const qint64 k = *r.odometer;
    SummaryFigures& f = m_figures;

    // Fuel figures.
    if (r.kind == 1 && r.volume && r.price && r.amount) {
        // A fill-up gets here only when its volume, price and amount are all set. One that lacks
        // any of them adds no volume, price or fuel range, though a set amount still reaches the
        // cost figures below.
        f.fuelRange.add(k);
        f.totalVolume += *r.volume;
        if (startsAfterMissed(r.vidange)) {
            // The leg and the fuel before this tank ran over a fill-up never recorded.
            m_walk.restart(k);
        } else if (isFullTank(r.vidange)) {
            // The leg runs from the previous counted fill-up of either kind, not from the previous
            // full tank. For example, fill-ups at 1000 (full), 1400 (partial) and 1900 (full) give
            // a leg of 500 at 1900.
            if (m_walk.started()) {
                f.longestLeg = std::max(f.longestLeg, k - m_previousFillUp);
                // A zero distance, such as two full tanks at the same reading, is left out of both
                // the sum and the count, so it cannot reach the average.
                if (m_walk.distanceTo(k) != 0) {
                    f.consumptionSum += m_walk.consumption(k, *r.volume);
                    ++f.consumptionCount;
                }
            }
            m_walk.fullTank(k);
        } else {
            m_walk.partial(*r.volume);
        }
        // This is set only after the leg above is measured, so the leg always uses the fill-up
        // before this one. A fill-up that follows a missed one also resets it here.
        m_previousFillUp = k;
        f.priceSum += *r.price;
        ++f.priceCount;
    } else if (r.kind > 1) {
        // Records of higher kinds widen the fuel range by their reading alone. Kind 0 and below
        // stay out of both ranges.
        f.fuelRange.add(k);
    }

    // Cost figures.
    if (r.amount && r.kind >= 1) {
        // Kind 1 amounts count as fuel and every higher kind counts as other expenses. The cost
        // range can differ from the fuel range, because a fill-up that lacks its volume or price
        // still counts here.
        if (r.kind == 1)
            f.fuelAmount += *r.amount;
        else
            f.otherAmount += *r.amount;
        f.costRange.add(k);
    }
}

// Call this once, after the last add. m_figures is moved out, so the tally holds no usable figures
// afterwards.
SummaryFigures SummaryTally::take(const QString& vehicle)
{
    SummaryFigures out = std::move(m_figures);
    out.vehicle = vehicle;
    return out;
}

// The records are tallied in list order, so the caller must pass them already in the order
// SummaryTally expects.
SummaryFigures summaryFigures(const QString& vehicle, const QList<LogbookRecord>& records,
                              const SummaryPeriod& period, int factor)
{
    SummaryTally tally(period, factor);
    for (const LogbookRecord& r : records)
        tally.add(r);
    return tally.take(vehicle);
}

// Each average divides a sum by its own count and shows "-" when nothing was counted. Cost per
// distance divides the total by the cost range's span. For example, fuel 300 and other 200 over
// readings 10000 to 12500 give 500 / 2500 = 0.20, and a single reading (span 0) shows "-".
QStringList summaryColumns(const SummaryFigures& f, SummaryChoice choice, const QLocale& locale)
{
    const QString none = QStringLiteral("-");
    if (choice == SummaryChoice::Fuel)
        return {f.vehicle,
                QString::number(f.fuelRange.span()),
                f.consumptionCount > 0 ? statFigure(f.consumptionSum / f.consumptionCount, 2, locale) : none,
                f.priceCount > 0 ? statFigure(f.priceSum / f.priceCount, 3, locale) : none,
                statFigure(f.totalVolume, 2, locale),
                statInteger(f.longestLeg)};
    const double total = f.fuelAmount + f.otherAmount;
    const qint64 span = f.costRange.span();
    return {f.vehicle,
            QString::number(span),
            statFigure(f.fuelAmount, 2, locale),
            statFigure(f.otherAmount, 2, locale),
            statFigure(total, 2, locale),
            span != 0 ? statFigure(total / double(span), 2, locale) : none};
}

// The titles follow summaryColumns' column order for the same choice. The fuel price title carries
// the volume unit, and the last cost title carries the distance unit.
QStringList summaryHeaders(SummaryChoice choice, DistanceUnit distance, VolumeUnit volume, bool english)
{
    const QString v = volumeUnitLabel(volume, english, false);
    const QString dg = distanceUnitLabel(distance, false);
    if (choice == SummaryChoice::Fuel) {
        if (english)
            return {QStringLiteral("Vehicle"), QStringLiteral("Odometer"), QStringLiteral("Average Consumption"),
                    QStringLiteral("Average Price of ") + v, QStringLiteral("Total Volume"),
                    QStringLiteral("Max Autonomy")};
        return {QStringLiteral("Véhicule"), QStringLiteral("Compteur"), QStringLiteral("Consommation Moyenne"),
                QStringLiteral("Prix du ") + v + QStringLiteral(" Moyen"), QStringLiteral("Total Volume"),
                QStringLiteral("Autonomie Max")};
    }
    if (english)
        return {QStringLiteral("Vehicle"), QStringLiteral("Odometer"), QStringLiteral("Fuel"),
                QStringLiteral("Other Expenses"), QStringLiteral("Total"), QStringLiteral("Cost price for 1 ") + dg};
    return {QStringLiteral("Véhicule"), QStringLiteral("Compteur"), QStringLiteral("Dépense carburant"),
            QStringLiteral("Autres dépenses"), QStringLiteral("Total"), QStringLiteral("Prix de revient au ") + dg};
}

// Index 0 is the all-months entry and index n is month n. This is the numbering SummaryPeriod
// uses, so a list index can serve directly as the month.
QStringList summaryMonthItems(bool english)
{
    if (english)
        return {QStringLiteral("[All]"), QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"),
                QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("October"),
                QStringLiteral("November"), QStringLiteral("December")};
    return {QStringLiteral("[Tous]"), QStringLiteral("Janvier"), QStringLiteral("Février"), QStringLiteral("Mars"),
            QStringLiteral("Avril"), QStringLiteral("Mai"), QStringLiteral("Juin"), QStringLiteral("Juillet"),
            QStringLiteral("Août"), QStringLiteral("Septembre"), QStringLiteral("Octobre"), QStringLiteral("Novembre"),
            QStringLiteral("Décembre")};
}

QString summaryYearItem(int year, bool english)
{
    if (year == 0)
        return english ? QStringLiteral("[All]") : QStringLiteral("[Toutes]");
    return QString::number(year);
}

QString summaryChoiceCaption(SummaryChoice choice, DistanceUnit distance, VolumeUnit volume, bool english,
                             const QString& currency)
{
    if (choice == SummaryChoice::Cost)
        return (english ? QStringLiteral("Expenses (") : QStringLiteral("Dépenses (")) + currency +
               QStringLiteral(") :");
    const QString vs = volumeUnitLabel(volume, english, true);
    // Only kilometres with litres show a volume per 100 distance units. Every other pairing shows
    // a volume per single distance unit.
    const bool metric = distance == DistanceUnit::Kilometres && volume == VolumeUnit::Litres;
    return (english ? QStringLiteral("Consumption (") : QStringLiteral("Consommation (")) + vs +
           (metric ? QStringLiteral("/100 ") + distanceUnitLabel(distance, true)
                   : QStringLiteral("/") + distanceUnitLabel(distance, false)) +
           QStringLiteral(")");
}

}  // namespace kt
