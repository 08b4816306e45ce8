#include "reference/driver_statistics.h"

#include "entries/fill_up_texts.h"
#include "logbook/consumption_walk.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace kt {

namespace {

struct Tally {
    qint64 distance = 0;
    qint64 distanceThisYear = 0;
    double lowest = 0.0;
    double highest = 0.0;
    double sum = 0.0;
    int count = 0;

    void add(double consumption, qint64 distance, bool thisYear)
    {
        // The lowest is the lowest met, a consumption of 0 included.
        lowest = count == 0 ? consumption : std::min(lowest, consumption);
        highest = count == 0 ? consumption : std::max(highest, consumption);
        sum += consumption;
        ++count;
        this->distance += distance;
        if (thisYear)
            distanceThisYear += distance;
    }
};

struct PlacedLine {
    int driverRank;
    int groupRank;
    DriverLine line;
};

bool complete(const DriverFillUp& f)
{
    return f.odometer && f.volume && f.price && f.amount && f.date.isValid();
}

}  // namespace

QList<DriverLine> driverStatistics(const QList<DriverFillUp>& fillUps, const QStringList& drivers, int year,
                                   int factor)
{
    QHash<QString, int> rank;  // where each driver was first found
    for (const QString& driver : drivers) {
        if (!rank.contains(driver))
            rank.insert(driver, int(rank.size()));
    }

    std::vector<PlacedLine> placed;
    QHash<QString, Tally> tallies;  // per driver, for the current vehicle
    QString vehicle;
    int groupRank = -1;
    ConsumptionWalk walk(factor);
    bool inGroup = false;

    auto closeGroup = [&] {
        for (auto it = tallies.cbegin(); it != tallies.cend(); ++it) {
            const Tally& t = it.value();
            if (t.count == 0)
                continue;
            // A driver the caller did not list comes after those it did.
            auto found = rank.constFind(it.key());
            if (found == rank.constEnd())
                found = rank.insert(it.key(), int(rank.size()));
            placed.push_back({found.value(), groupRank,
                              {it.key(), vehicle, t.distance, t.distanceThisYear, t.lowest, t.highest,
                               t.sum / t.count}});
        }
        tallies.clear();
    };

    for (const DriverFillUp& f : fillUps) {
        if (!complete(f))
            continue;
        const QString rowVehicle = f.vehicle.trimmed();
        if (!inGroup || rowVehicle != vehicle) {
            if (inGroup)
                closeGroup();
            inGroup = true;
            vehicle = rowVehicle;
            ++groupRank;
            walk = ConsumptionWalk(factor);
        }
        const qint64 k = *f.odometer;
        if (!f.fullTank) {
            walk.partial(*f.volume);
            continue;
        }
        if (walk.started() && walk.distanceTo(k) != 0) {
            const QString driver = f.driver.trimmed();
            if (!driver.isEmpty())
                tallies[driver].add(walk.consumption(k, *f.volume), walk.distanceTo(k), f.date.year() == year);
        }
        walk.fullTank(k);
    }
    if (inGroup)
        closeGroup();

    // Each line went to the top of the list as it was made: drivers in the order found, each
    // driver's vehicles in the order of the walk.
    std::sort(placed.begin(), placed.end(), [](const PlacedLine& a, const PlacedLine& b) {
        if (a.driverRank != b.driverRank)
            return a.driverRank > b.driverRank;
        return a.groupRank > b.groupRank;
    });
    QList<DriverLine> lines;
    lines.reserve(qsizetype(placed.size()));
    for (const PlacedLine& p : placed)
        lines << p.line;
    return lines;
}

QStringList driverLineColumns(const DriverLine& line, const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    const QChar mark = point.size() == 1 ? point.front() : QLatin1Char('.');
    return {line.driver,
            line.vehicle,
            QString::number(line.distance),
            QString::number(line.distanceThisYear),
            fixedFigure(line.lowest, 2, 10, mark),
            fixedFigure(line.highest, 2, 10, mark),
            fixedFigure(line.average, 2, 10, mark)};
}

}  // namespace kt
