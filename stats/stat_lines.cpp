/*
 * Reads every vehicle's records in one pass of forEachVehicleRecord and routes each row to that
 * vehicle's tally. It then collects one result per listed vehicle in reverse list order. Report
 * rows use ReportTally over fill-ups only, and summaries use SummaryTally over every kind.
 */
#include "stats/stat_lines.h"

#include "stats/stat_repository.h"

#include <QHash>

#include <memory>

namespace kt {

namespace {

// One tally per listed vehicle, fed as the rows come; rows of unlisted vehicles are passed over.
template <typename Tally, typename Make>
QHash<QString, std::shared_ptr<Tally>> tallyPerVehicle(TDataModule1& db, StatKinds kinds, const QStringList& vehicles,
                                                       Make make)
{
    // Keys are trimmed names; two listed names that trim alike share the tally made last, so both
    // rows show its figures.
    QHash<QString, std::shared_ptr<Tally>> tallies;
    for (const QString& name : vehicles)
        tallies.insert(name.trimmed(), make());
    QString current;
    bool begun = false;
    Tally* tally = nullptr;
    forEachVehicleRecord(db, kinds, [&](const QString& vehicle, const LogbookRecord& r) {
        // Rows arrive grouped by vehicle, so the hash is searched once per group; begun forces
        // that search on the first row whatever its name.
        if (!begun || vehicle != current) {
            begun = true;
            current = vehicle;
            const auto found = tallies.constFind(vehicle);
            tally = found == tallies.constEnd() ? nullptr : found.value().get();
        }
        if (tally)
            tally->add(r);
    });
    return tallies;
}

}  // namespace

QList<ReportLine> readReportLines(TDataModule1& db, const QStringList& vehicles, ReportStatistic statistic, int year,
                                  int factor)
{
    const auto tallies = tallyPerVehicle<ReportTally>(db, StatKinds::FillUps, vehicles, [&] {
        return std::make_shared<ReportTally>(statistic, year, factor);
    });
    QList<ReportLine> lines;
    // Walking the list backward gives the window's order; every listed name was inserted above, so
    // value always finds a tally.
    for (auto it = vehicles.crbegin(); it != vehicles.crend(); ++it)
        lines << tallies.value(it->trimmed())->line(*it);
    return lines;
}

QList<SummaryFigures> readSummaries(TDataModule1& db, const QStringList& vehicles, const SummaryPeriod& period,
                                    int factor)
{
    const auto tallies = tallyPerVehicle<SummaryTally>(db, StatKinds::All, vehicles, [&] {
        return std::make_shared<SummaryTally>(period, factor);
    });
    QList<SummaryFigures> lines;
    for (auto it = vehicles.crbegin(); it != vehicles.crend(); ++it) {
        SummaryFigures f = tallies.value(it->trimmed())->figures();
        // The row shows the name as listed, untrimmed, not the trimmed key.
        f.vehicle = *it;
        lines << f;
    }
    return lines;
}

}  // namespace kt
