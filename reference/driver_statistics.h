#pragma once
// The drivers list: per driver and vehicle, the distance and the consumption of the
// intervals the driver closed, computed in one pass over every fill-up of every vehicle.

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kt {

// One fill-up row as the statistics read it.
struct DriverFillUp {
    int key = 0;                      // CLE
    QString vehicle;                  // VEHICULE
    QString driver;                   // CHAUFFEUR, empty when none
    std::optional<qint64> odometer;   // KILOMETRAGE
    std::optional<double> volume;     // NB_LITRES
    std::optional<double> price;      // PRIX_LITRE
    std::optional<double> amount;     // MONTANT
    QDate date;                       // DATE1, invalid when empty
    bool fullTank = false;            // VIDANGE: a full tank
    bool afterMissed = false;         // VIDANGE: a full tank after a missed fill-up
};

// One line of the list: a driver on a vehicle.
struct DriverLine {
    QString driver;
    QString vehicle;
    qint64 distance = 0;          // over the intervals the driver closed
    qint64 distanceThisYear = 0;  // of those, the ones closed this year
    double lowest = 0.0;
    double highest = 0.0;
    double average = 0.0;

    bool operator==(const DriverLine&) const = default;
};

// The lines of the drivers list, made in one pass over every fill-up of every vehicle met
// grouped by vehicle, by increasing odometer (ties by key). An interval from one full tank to
// the next of the same vehicle, with the partial fill-ups between, counts for the driver named
// on the full tank that closes it (a full tank after a missed fill-up closes none, it only
// starts the next); a row lacking a reading, volume, price, amount or date is
// passed over. A driver who closed no interval on a vehicle has no line for it.
class DriverStatistics {
public:
    // vehicleDrivers: the vehicles' usual drivers in table order, names trimmed; they are found
    // first, then the logbook's drivers in the order of their first fill-up.
    DriverStatistics(const QStringList& vehicleDrivers, int year, int factor);
    ~DriverStatistics();
    DriverStatistics(const DriverStatistics&) = delete;
    DriverStatistics& operator=(const DriverStatistics&) = delete;

    void add(const DriverFillUp& fillUp);
    // The lines as the list shows them (each line went to the top as it was made): the last
    // driver found first, and within a driver the last vehicle first.
    QList<DriverLine> lines();

private:
    struct State;
    std::unique_ptr<State> d;
};

// The same over a list of fill-ups.
QList<DriverLine> driverStatistics(const QList<DriverFillUp>& fillUps, const QStringList& vehicleDrivers, int year,
                                   int factor);

// The seven columns of a line: driver, vehicle, the two distances as whole numbers and the
// three consumptions as "%10.2f" with the locale's decimal mark.
QStringList driverLineColumns(const DriverLine& line, const QLocale& locale);

}  // namespace kt
