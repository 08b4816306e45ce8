/*
 * Builds per-driver, per-vehicle consumption lines in one pass. DriverStatistics::add drives a
 * ConsumptionWalk for the current vehicle and credits each interval to a Tally of the driver named
 * on the full tank that closes it. On a vehicle change, closeGroup turns those tallies into
 * PlacedLines tagged with the vehicle's group number. lines() closes the last group and sorts by
 * driver rank, then group, both descending. driverStatistics runs the same pass over a list, and
 * driverLineColumns formats a line for display.
 */
#include "reference/driver_statistics.h"

#include "entries/fill_up_texts.h"
#include "logbook/consumption_walk.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

namespace kt {

namespace {

struct Tally {
    qint64 distance = 0;
    qint64 distanceThisYear = 0;
    // lowest and highest mean nothing while count is 0; the first add sets both to its value.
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
        // this-> is needed because the parameter shadows the member.
        this->distance += distance;
        if (thisYear)
            distanceThisYear += distance;
    }
};

struct PlacedLine {
    int group;  // the vehicle's place in the walk
    DriverLine line;
};

bool complete(const DriverFillUp& f)
{
    // A row failing this is dropped before it reaches the walk, so its volume is not counted. The
    // interval around it runs on to the next complete full tank.
    return f.odometer && f.volume && f.price && f.amount && f.date.isValid();
}

}  // namespace

struct DriverStatistics::State {
    State(int year, int factor) : year(year), factor(factor), walk(factor) {}

    int year;
    int factor;
    QHash<QString, int> vehicleDriverRank;  // where each usual driver was found
    QHash<QString, int> firstFillUp;        // each logbook driver's lowest key
    std::vector<PlacedLine> placed;
    QHash<QString, Tally> tallies;          // per driver, for the current vehicle
    QString vehicle;
    int group = -1;
    ConsumptionWalk walk;

    void closeGroup()
    {
        for (auto it = tallies.cbegin(); it != tallies.cend(); ++it) {
            const Tally& t = it.value();
            if (t.count > 0)
                placed.push_back({group, {it.key(), vehicle, t.distance, t.distanceThisYear, t.lowest, t.highest,
                                          t.sum / t.count}});
        }
        tallies.clear();
    }

    // Usual drivers first, in their order, then the others by their first fill-up.
    std::pair<int, int> rank(const QString& driver) const
    {
        const auto usual = vehicleDriverRank.constFind(driver);
        // A usual driver ranks {0, position}, ahead of every other driver, who ranks {1, lowest
        // key}.
        if (usual != vehicleDriverRank.constEnd())
            return {0, usual.value()};
        // INT_MAX puts a driver with no recorded first fill-up after every other non-usual driver.
        return {1, firstFillUp.value(driver, INT_MAX)};
    }
};

DriverStatistics::DriverStatistics(const QStringList& vehicleDrivers, int year, int factor)
    : d(std::make_unique<State>(year, factor))
{
    for (const QString& driver : vehicleDrivers) {
        // A repeated name keeps its first position. Using size() as the next rank numbers the
        // distinct names 0, 1, 2 and so on.
        if (!d->vehicleDriverRank.contains(driver))
            d->vehicleDriverRank.insert(driver, int(d->vehicleDriverRank.size()));
    }
}

DriverStatistics::~DriverStatistics() = default;

void DriverStatistics::add(const DriverFillUp& f)
{
    if (!complete(f))
        return;
    const QString driver = f.driver.trimmed();
    if (!driver.isEmpty()) {
        // The first key is recorded for every complete row with a driver, including partial
        // fill-ups and rows that close no interval.
        auto first = d->firstFillUp.find(driver);
        if (first == d->firstFillUp.end())
            d->firstFillUp.insert(driver, f.key);
        else if (f.key < first.value())
            first.value() = f.key;
    }
    const QString vehicle = f.vehicle.trimmed();
    // group starts at -1, so the first row opens group 0. The trimmed vehicle name is compared,
    // and a vehicle seen again after another one opens a new group.
    if (d->group < 0 || vehicle != d->vehicle) {
        if (d->group >= 0)
            d->closeGroup();
        d->vehicle = vehicle;
        ++d->group;
        // Each vehicle gets a fresh walk, so no interval spans two vehicles.
        d->walk = ConsumptionWalk(d->factor);
    }
    const qint64 k = *f.odometer;
    // A partial fill-up only hands its volume to the walk; it closes nothing and credits no one.
    if (!f.fullTank) {
        d->walk.partial(*f.volume);
        return;
    }
    if (f.afterMissed) {
        // The walk restarts at this reading without closing an interval, so the missed fill-up's
        // distance is counted for no one.
        d->walk.restart(k);
        return;
    }
    // Nothing is credited before the walk has started, for a zero distance, or when the closing
    // row names no driver. fullTank(k) still moves the walk on in every such case.
    if (d->walk.started() && d->walk.distanceTo(k) != 0 && !driver.isEmpty())
        d->tallies[driver].add(d->walk.consumption(k, *f.volume), d->walk.distanceTo(k), f.date.year() == d->year);
    d->walk.fullTank(k);
}

QList<DriverLine> DriverStatistics::lines()
{
    if (d->group >= 0)
        d->closeGroup();
    std::vector<PlacedLine>& placed = d->placed;
    // Example: usual A at 0 and B at 1, other driver C first seen at key 5. The ranks are (0,0),
    // (0,1) and (1,5). The descending sort gives C, then B, then A, and for each driver the
    // highest group first.
    std::sort(placed.begin(), placed.end(), [this](const PlacedLine& a, const PlacedLine& b) {
        return std::tuple(d->rank(a.line.driver), a.group) > std::tuple(d->rank(b.line.driver), b.group);
    });
    QList<DriverLine> lines;
    lines.reserve(qsizetype(placed.size()));
    for (const PlacedLine& p : placed)
        lines << p.line;
    // placed is emptied, so a second call returns only lines made by adds since the first.
    placed.clear();
    return lines;
}

QList<DriverLine> driverStatistics(const QList<DriverFillUp>& fillUps, const QStringList& vehicleDrivers, int year,
                                   int factor)
{
    DriverStatistics statistics(vehicleDrivers, year, factor);
    for (const DriverFillUp& f : fillUps)
        statistics.add(f);
    return statistics.lines();
}

QStringList driverLineColumns(const DriverLine& line, const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    // The locale's decimal point is a string; anything but one character falls back to '.'.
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
