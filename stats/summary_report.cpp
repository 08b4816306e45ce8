/*
 * Builds the printed summary. summaryMemos turns one vehicle's SummaryFigures into three CR LF
 * memos, setSummaryParams fills the title and labels, and SummaryConnection serves one row per
 * vehicle. summaryReport wires these into a Report_bilan run that owns the connection.
 * buildSummaryReport first reads the vehicles and their figures from the database, then restores
 * table order.
 */
#include "stats/summary_report.h"

#include "entries/fill_up_calc.h"
#include "reference/vehicle_repository.h"
#include "stats/stat_format.h"
#include "stats/stat_lines.h"

#include <algorithm>

namespace kt {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The French text comes first in the arguments, the English second.
QString pick(bool english, const char* french, const char* inEnglish)
{
    return QString::fromUtf8(english ? inEnglish : french);
}

// The figures stand in proportional type here, not in a list column: no padding.
QString figure(double x, int decimals, const QLocale& locale)
{
    return statFigure(x, decimals, locale).trimmed();
}

}  // namespace

SummaryMemos summaryMemos(const SummaryFigures& f, const SummaryPrintSetup& s)
{
    const bool en = s.english;
    const QString none = QStringLiteral("-");
    const QString cur = QLatin1Char(' ') + s.locale.currencySymbol();
    const QString vs = volumeUnitLabel(s.volume, en, true);
    const QString ds = distanceUnitLabel(s.distance, true);
    // A factor of 100 means a consumption per 100 distance units; any other factor means per
    // single unit.
    const QString perDistance = consumptionFactor(s.distance, s.volume) == 100
                                    ? vs + QStringLiteral("/100 ") + ds
                                    : vs + QLatin1Char('/') + distanceUnitLabel(s.distance, false);

    // Each average divides a sum by its count, so a consumptionSum of 26.4 over 4 prints 6.60; a
    // count of 0 prints a dash instead.
    const QString consumption = f.consumptionCount > 0
                                    ? figure(f.consumptionSum / f.consumptionCount, 2, s.locale) + QStringLiteral(". ")
                                          + perDistance
                                    : none;
    const QString price = f.priceCount > 0 ? figure(f.priceSum / f.priceCount, 3, s.locale) : none;
    SummaryMemos memos;
    memos.fuel = QStringList{pick(en, "Consommation (moyenne) : ", "Consumption (average) : ") + consumption,
                             pick(en, "Prix du carburant (moyenne) : ", "Cost (average) : ") + price + cur,
                             pick(en, "Volume total de carburant : ", "Total fuel volume : ")
                                 + figure(f.totalVolume, 2, s.locale) + QLatin1Char(' ') + vs,
                             pick(en, "Autonomie (maximum) : ", "Autonomy (Maximum) : ")
                                 + statInteger(f.longestLeg).trimmed() + QLatin1Char(' ') + ds}
                     .join(kLineEnd);

    // The cost figures count over the readings of both passes.
    ReadingRange range = f.fuelRange;
    // Both ends at 0 are taken as an empty cost range and leave the fuel range as it is; otherwise
    // each end of the cost range is added to the fuel range.
    if (f.costRange.lowest != 0 || f.costRange.highest != 0) {
        range.add(f.costRange.lowest);
        range.add(f.costRange.highest);
    }
    const double total = f.fuelAmount + f.otherAmount;
    // The cost per distance unit divides all spending by the span, so 1500 over 10000 gives 0.15;
    // a span of 0 prints a dash.
    const QString perUnit = range.span() != 0 ? figure(total / double(range.span()), 2, s.locale) : none;
    memos.costs = QStringList{pick(en, "Dépenses carburant : ", "Fuel cost : ") + figure(f.fuelAmount, 2, s.locale) + cur,
                              pick(en, "Dépenses entretien : ", "Expenses cost : ") + figure(f.otherAmount, 2, s.locale)
                                  + cur,
                              pick(en, "Total dépenses : ", "Total cost : ") + figure(total, 2, s.locale) + cur,
                              (en ? QStringLiteral("Price for one ") : QStringLiteral("Prix de revient au ")) + ds
                                  + QStringLiteral(" : ") + perUnit + cur}
                      .join(kLineEnd);

    // The distance memo uses the fuel range only and keeps its French caption in both languages.
    memos.distance = QStringLiteral("Nombre de kilomètres parcourus :") + QString::number(f.fuelRange.span());
    return memos;
}

void setSummaryParams(report::ReportParams& params, const SummaryPrintSetup& s)
{
    const QString year = summaryYearItem(s.year, s.english);
    const QStringList months = summaryMonthItems(s.english);
    // A month of 0 takes the first item; clamping keeps the index between 0 and 12.
    const QString month = months.value(std::clamp(s.month, 0, 12));
    params.set(QStringLiteral("imp_titre"),
               s.english ? QStringLiteral("Report - Year : ") + year + QStringLiteral("\r (Month : ") + month
                               + QLatin1Char(')')
                         : QStringLiteral("Rapport - Année : ") + year + QStringLiteral("\r (Mois : ") + month
                               + QLatin1Char(')'));
    params.set(QStringLiteral("label1"), pick(s.english, "Bilan consommation carburant :", "Fuel Reporting :"));
    params.set(QStringLiteral("label2"), pick(s.english, "Bilan des dépenses :", "Other :"));
    // label3 is set only in French and left unset in English.
    if (!s.english)
        params.set(QStringLiteral("label3"), QStringLiteral("Divers :"));
}

QList<report::Column> SummaryConnection::columns()
{
    using report::Column;
    using report::FieldType;
    // The default columns come first, then NOM and the three memos; getRow must write its values
    // in this same order.
    QList<Column> columns = defaultColumns();
    columns << Column{QStringLiteral("NOM"), FieldType::String, 150, QStringLiteral("NOM"), QStringLiteral("NOM")};
    for (const char* memo : {"MEMO1", "MEMO2", "MEMO3"})
        columns << Column{QLatin1String(memo), FieldType::Memo, 0, QLatin1String(memo), QLatin1String(memo)};
    return columns;
}

void SummaryConnection::getRow(report::RowWriter& row)
{
    const SummaryFigures& f = m_vehicles[m_index];
    // The memos are rebuilt for each row from the stored setup.
    const SummaryMemos memos = summaryMemos(f, m_setup);
    row.writeString(QStringLiteral("-"));
    row.writeString(f.vehicle);
    row.writeMemo(memos.fuel);
    row.writeMemo(memos.costs);
    row.writeMemo(memos.distance);
}

std::unique_ptr<report::ReportRun> summaryReport(const QList<SummaryFigures>& vehicles, const SummaryPrintSetup& setup,
                                                 const report::RenderOptions& options)
{
    // Returns nullptr both for an empty list and when the report cannot be created.
    if (vehicles.isEmpty())
        return nullptr;
    auto run = report::ReportRun::create(QStringLiteral("Report_bilan"), options);
    if (!run)
        return nullptr;
    setSummaryParams(run->params(), setup);
    // The run takes ownership of the connection, registered under the name Report_bilan is fed
    // from.
    run->own(QStringLiteral("RvCustomBilan"), std::make_unique<SummaryConnection>(vehicles, setup));
    return run;
}

std::unique_ptr<report::ReportRun> buildSummaryReport(TDataModule1& db, const SummaryPrintSetup& setup,
                                                      const report::RenderOptions& options)
{
    const QStringList vehicles = readVehicleNames(db);
    // No vehicle gives nullptr before any figures are queried.
    if (vehicles.isEmpty())
        return nullptr;
    SummaryPeriod period;
    period.year = setup.year;
    period.month = setup.month;
    // Read as the window lists them, printed in the vehicles' own order.
    QList<SummaryFigures> figures =
        readSummaries(db, vehicles, period, consumptionFactor(setup.distance, setup.volume));
    // Reversing in place undoes the backward walk of readSummaries.
    std::reverse(figures.begin(), figures.end());
    return summaryReport(figures, setup, options);
}

}  // namespace kt
