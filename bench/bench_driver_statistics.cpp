// Times the drivers list over a large logbook of several vehicles: a bare fetch of every
// fill-up through the Firebird layer against the driver statistics (the vehicles' usual
// drivers, then the same fetch walked row by row into every line).
//
//   bench_driver_statistics [fill-ups]      (default 100000)
//
// The fetch and the statistics are timed in alternate rounds so that a busy machine weighs
// on both alike; the figures are medians.

#include "bench/logbook_generator.h"
#include "core/database.h"
#include "core/prompts.h"
#include "reference/driver_repository.h"
#include "reference/driver_statistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kt;

namespace {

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int wanted = argc > 1 ? std::max(4, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    constexpr int kRounds = 7;
    constexpr int kVehicles = 4;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    QTemporaryDir dir;
    SilentPrompts prompts;
    TDataModule1 db(dir.path());
    if (!db.openOrCreate(prompts, false))
        return 1;

    // Three records in four are fill-ups: enough records for the fill-ups wanted.
    int fillUps = 0;
    const double insertMs = milliseconds([&] {
        for (int v = 0; v < kVehicles; ++v) {
            GeneratorOptions options;
            options.vehicle = QStringLiteral("Véhicule %1").arg(v + 1);
            options.records = wanted * 4 / 3 / kVehicles;
            options.seed += unsigned(v);
            const GeneratedLogbook made = generateLogbook(db, options);
            fillUps += made.fillUps + made.partials;
        }
    });
    std::printf("logbook: %d fill-ups of %d vehicles, inserted in %.0f ms\n", fillUps, kVehicles, insertMs);

    // The statistics' own statement, every column read, nothing else done.
    const QString sql = QStringLiteral(
        "SELECT CLE, VEHICULE, CHAUFFEUR, KILOMETRAGE, NB_LITRES, PRIX_LITRE, MONTANT, DATE1, VIDANGE FROM PLEINS\n"
        "WHERE (TYPE_PLEIN=1)\n"
        "ORDER BY VEHICULE, KILOMETRAGE ASC, CLE");
    qint64 fetched = 0;
    auto bareFetch = [&] {
        fetched = 0;
        Query q = db.query(sql);
        while (q.next()) {
            for (int c = 0; c < q->columnCount(); ++c)
                (void)q->value(c);
            ++fetched;
        }
    };
    QList<DriverLine> lines;
    auto statistics = [&] { lines = readDriverLines(db, 2025, 100); };

    bareFetch();
    statistics();
    std::vector<double> fetchMs, statsMs;
    for (int round = 0; round < kRounds; ++round) {
        fetchMs.push_back(milliseconds(bareFetch));
        statsMs.push_back(milliseconds(statistics));
    }

    // Where the time goes.
    QList<DriverFillUp> rows;
    QStringList drivers;
    const double readMs = milliseconds([&] { rows = readDriverFillUps(db); });
    const double driversMs = milliseconds([&] { drivers = readVehicleDrivers(db); });
    const double passMs = milliseconds([&] { (void)driverStatistics(rows, drivers, 2025, 100); });

    std::printf("bare fetch of %lld fill-ups (all columns), median of %d: %8.1f ms\n", fetched, kRounds,
                median(fetchMs));
    std::printf("driver statistics (%lld lines), median of %d:          %8.1f ms\n", qint64(lines.size()), kRounds,
                median(statsMs));
    std::printf("  fill-ups read into records %.1f ms, usual drivers %.1f ms, the pass over kept records %.1f ms\n", readMs,
                driversMs, passMs);
    std::printf("ratio driver statistics / bare fetch: %.2f (goal ≤ 2)\n", median(statsMs) / median(fetchMs));
    return lines.isEmpty() ? 2 : 0;
}
