#pragma once
// What the entry and editing windows look up: the pick lists, and what a vehicle pick proposes.

#include <QString>
#include <QStringList>

#include <optional>

namespace kt {

class TDataModule1;

// Values in the order they were first met, each once, empty values left out.
struct PickLists {
    QStringList vehicles;   // VEHICULES.NOM
    QStringList drivers;    // VEHICULES.CHAUFFEUR, then PLEINS.CHAUFFEUR
    QStringList places;     // PLEINS.LIEU
    QStringList routes;     // PLEINS.TYPE_PARCOURS
};

// Walks the vehicle table then the whole logbook (every record kind), each once, in key order.
PickLists loadPickLists(TDataModule1& db);
// The expense categories, in table order, each once.
QStringList loadExpenseCategories(TDataModule1& db);

// The fill-up with the highest reading of a vehicle: what the fill-up windows propose.
struct LatestFillUp {
    bool found = false;
    std::optional<qint64> odometer;
    std::optional<double> price;
};
LatestFillUp latestFillUp(TDataModule1& db, const QString& vehicle);

// The highest reading of a vehicle over every record kind (maintenance and expense windows).
std::optional<qint64> highestReading(TDataModule1& db, const QString& vehicle);

// The vehicle's usual driver; empty when the vehicle is unknown or has none.
QString vehicleDriver(TDataModule1& db, const QString& vehicle);

}  // namespace kt
