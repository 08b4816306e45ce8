#pragma once
// The consumption walk over one vehicle's fill-ups met by increasing odometer: partial
// volumes pile up until a full tank closes the interval that began at the previous full
// tank. A full tank after a missed fill-up closes nothing and starts a new interval. The
// logbook list, its printout and export, the statistics and the driver statistics all follow
// it, so they agree.

#include "entries/fill_up_calc.h"

#include <QtGlobal>

namespace kt {

class ConsumptionWalk {
public:
    explicit ConsumptionWalk(int factor) : m_factor(factor) {}

    int factor() const { return m_factor; }

    // A partial fill-up: its volume counts in the interval the next full tank closes.
    void partial(double volume) { m_pending += volume; }
    // The volume of the partial fill-ups since the previous full tank.
    double pending() const { return m_pending; }

    // Whether a full tank was met before. A reading of 0 stands for none, as the list has
    // always counted it.
    bool started() const { return m_previous != 0; }
    // The distance from the previous full tank to a full tank at this reading.
    qint64 distanceTo(qint64 odometer) const { return odometer - m_previous; }
    // The consumption of a full tank of volume at this reading; 0 over no distance.
    double consumption(qint64 odometer, double volume) const
    {
        const qint64 distance = distanceTo(odometer);
        return distance == 0 ? 0.0 : fullTankConsumption(volume, m_pending, m_factor, distance);
    }

    // The full tank at this reading becomes the previous one; the partial volumes start over.
    void fullTank(qint64 odometer)
    {
        m_previous = odometer;
        m_pending = 0.0;
    }

    // A full tank after a missed fill-up: the fuel burnt since the previous full tank is not
    // all known, so that interval measures nothing; the next one starts at this reading.
    void restart(qint64 odometer) { fullTank(odometer); }

private:
    int m_factor;
    qint64 m_previous = 0;
    double m_pending = 0.0;
};

}  // namespace kt
