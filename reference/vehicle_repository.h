#pragma once
// The vehicles in VEHICULES and what follows them when they are deleted or renamed.

#include "reference/vehicle_details.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kt {

class TDataModule1;
class WriteTransaction;

// Every vehicle name, in table order, the first of the names that differ only in letter case.
QStringList readVehicleNames(TDataModule1& db);

// Whether a vehicle bears exactly this name (letter case counts).
bool vehicleNameExists(TDataModule1& db, const QString& name);
bool vehicleNameExists(WriteTransaction& tx, const QString& name);

// Whether a vehicle other than except (exactly) bears the name in any letter case.
bool anotherVehicleNamedAlike(TDataModule1& db, const QString& name, const QString& except);

// A new vehicle with the default margins (2 months, 1500 distance units).
void addVehicle(TDataModule1& db, const QString& name);
void addVehicle(WriteTransaction& tx, const QString& name);

// Deletes the vehicle, its logbook records and its reminders together; false (and nothing
// deleted) when no vehicle bears exactly that name. Driver reminders of a driver who happens
// to bear the vehicle's name are not the vehicle's and stay.
bool deleteVehicle(TDataModule1& db, const QString& name);

// Moves the vehicle, its logbook records and its reminders to the new name together, then
// closes and reopens the tables. Driver reminders stay with their driver.
void renameVehicle(TDataModule1& db, const QString& oldName, const QString& newName);

// The drivers named by the vehicles, then by the logbook, each once (letter case ignored).
QStringList readDriverNames(TDataModule1& db);

struct VehicleDetails {
    int key = 0;
    QString name;
    QString registration;
    QString comments;
    QString driver;
    std::optional<int> distanceMargin;  // ALERTE_KILO
    std::optional<int> monthMargin;     // ALERTE_MOIS
};

// The first vehicle bearing exactly this name.
std::optional<VehicleDetails> readVehicleDetails(TDataModule1& db, const QString& name);

// The vehicle's oil-change reminder: the one named with the oil-change label of the language
// given.
std::optional<OilChangeAlert> findOilChangeAlert(TDataModule1& db, const QString& vehicle, bool english);

// Writes the details and the oil-change reminder in one transaction. A new reminder is named
// with the oil-change label of the language given.
void saveVehicleDetails(TDataModule1& db, const VehicleDetails& details, const OilChangePlan& oilChange,
                        bool english);

}  // namespace kt
