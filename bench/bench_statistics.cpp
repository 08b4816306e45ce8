// Times the statistics over a large logbook of ten vehicles, each beside a bare fetch of the
// same rows in the same run: the report (each statistic), the yearly summary (both choices,
// every row formatted) and the points of every chart kind for one vehicle.
//
//   bench_statistics [fill-ups]      (default 100000)
//
// Work and fetch are timed in alternate rounds so that a busy machine weighs on both alike;
// the figures are medians.

#include "bench/logbook_generator.h"
#include "core/database.h"
#include "core/prompts.h"
#include "reference/vehicle_repository.h"
#include "stats/chart_series.h"
#include "stats/stat_lines.h"
#include "stats/stat_repository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kt;

namespace {

// Answers without a user: messages go to standard error and each question gets the same fixed
// answer.
class SilentPrompts : public Prompts {
public:
    void message(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    int question(const QString&, bool) override { return 7; }
};

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rounds per comparison; an odd count makes each median a real middle value.
constexpr int kRounds = 5;

// Prints the medians of the work and of its bare fetch, and their ratio.
void compare(const char* what, const std::function<void()>& fetch, const std::function<void()>& work)
{
    // One untimed call of each warms caches before the alternating timed rounds.
    fetch();
    work();
    std::vector<double> fetchMs, workMs;
    for (int round = 0; round < kRounds; ++round) {
        fetchMs.push_back(milliseconds(fetch));
        workMs.push_back(milliseconds(work));
    }
    std::printf("%-34s %8.1f ms, bare fetch %8.1f ms\n", what, median(workMs), median(fetchMs));
    std::printf("ratio %s / bare fetch: %.2f (goal ≤ 2)\n", what, median(workMs) / median(fetchMs));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // At least 10, one per vehicle, so each generator run gets a positive share.
    const int wanted = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    constexpr int kVehicles = 10;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    QTemporaryDir dir;
    SilentPrompts prompts;
    TDataModule1 db(dir.path());
    if (!db.openOrCreate(prompts, false))
        return 1;

    int fillUps = 0;
    int records = 0;
    const double insertMs = milliseconds([&] {
        for (int v = 0; v < kVehicles; ++v) {
            GeneratorOptions options;
            options.vehicle = QStringLiteral("Véhicule %1").arg(v + 1);
            // The generator makes about three fill-ups in four records, so each vehicle gets
            // wanted * 4 / 3 / 10 records. For 100000 that is 13333 each, about 100000 fill-ups
            // across all ten.
            options.records = wanted * 4 / 3 / kVehicles;
            // A different seed per vehicle, so the ten logbooks differ.
            options.seed += unsigned(v);
            const GeneratedLogbook made = generateLogbook(db, options);
            fillUps += made.fillUps + made.partials;
            records += made.fillUps + made.partials + made.maintenance + made.expenses;
        }
    });
    std::printf("logbook: %d fill-ups, %d records of %d vehicles, inserted in %.0f ms\n", fillUps, records, kVehicles,
                insertMs);

    const QStringList vehicles = readVehicleNames(db);
    const QString columns = QStringLiteral(
        "SELECT CLE, TYPE_PLEIN, KILOMETRAGE, DATE1, NB_LITRES, PRIX_LITRE, MONTANT, VIDANGE, TYPE_DEPENSE, VEHICULE"
        " FROM PLEINS\n");
    // Builds a closure that copies sql and params, runs the query and reads every column of every
    // row, dropping the values. This is the floor each piece of work is measured against.
    auto bare = [&](const QString& sql, const QVariantList& params = {}) {
        return [&db, sql, params] {
            Query q = db.query(sql, params);
            while (q.next())
                for (int c = 0; c < q->columnCount(); ++c)
                    (void)q->value(c);
        };
    };
    const auto fillUpFetch = bare(columns + "WHERE (TYPE_PLEIN=1)\nORDER BY VEHICULE, KILOMETRAGE ASC, CLE");
    const auto recordFetch = bare(columns + "WHERE (TYPE_PLEIN>0)\nORDER BY VEHICULE, KILOMETRAGE ASC, CLE");
    const QLocale locale;
    // Sizes of every result are added here so the work is used. main returns 2 if it stays 0.
    int sink = 0;

    const char* statistics[] = {"report consumption", "report price", "report range", "report volume"};
    // Each index is cast to ReportStatistic and labelled by the matching entry of statistics.
    for (int s = 0; s < 4; ++s) {
        compare(statistics[s], fillUpFetch, [&] {
            for (const ReportLine& line : readReportLines(db, vehicles, ReportStatistic(s), 2025, 100))
                sink += int(reportColumns(line, ReportStatistic(s), locale).size());
        });
    }
    const char* choices[] = {"summary fuel", "summary cost"};
    for (int c = 0; c < 2; ++c) {
        compare(choices[c], recordFetch, [&] {
            for (const SummaryFigures& f : readSummaries(db, vehicles, SummaryPeriod{}, 100))
                sink += int(summaryColumns(f, SummaryChoice(c), locale).size());
        });
    }

    // A chart shows one vehicle: its rows against a bare fetch of them.
    const QString vehicle = vehicles.first();
    const auto vehicleFetch =
        bare(columns + "WHERE (VEHICULE=?)\nAND (TYPE_PLEIN>0)\nORDER BY KILOMETRAGE ASC, CLE", {vehicle});
    const std::vector<std::pair<const char*, std::function<void(const QList<LogbookRecord>&)>>> kinds{
        {"chart consumption", [&](const auto& r) { sink += int(consumptionPoints(r, 0, 100, locale).size()); }},
        {"chart price", [&](const auto& r) { sink += int(pricePoints(r, 0, locale).size()); }},
        {"chart spending", [&](const auto& r) { sink += int(monthlySpending(r, 0, locale).size()); }},
        {"chart categories", [&](const auto& r) { sink += int(categorySpending(r, 0).size()); }},
        {"chart distance", [&](const auto& r) { sink += int(distancePoints(r, 0, locale).size()); }},
    };
    // Reading the vehicle's records is inside the timed work, so each chart's time includes its
    // own fetch, compared with vehicleFetch.
    for (const auto& [name, points] : kinds)
        compare(name, vehicleFetch, [&] { points(readVehicleRecords(db, vehicle)); });
    return sink > 0 ? 0 : 2;
}
