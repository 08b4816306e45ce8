#pragma once
// Drivers have no table: a driver is a name in VEHICULES.CHAUFFEUR or PLEINS.CHAUFFEUR.
// Renaming and deleting rewrite those columns; the driver's reminders are left alone.

#include "reference/driver_statistics.h"

#include <QList>
#include <QStringList>

namespace kt {

class TDataModule1;

// Every fill-up of every vehicle, grouped by vehicle, by increasing odometer (ties by key).
QList<DriverFillUp> readDriverFillUps(TDataModule1& db);

// The vehicles' usual drivers, trimmed, each once, in table order.
QStringList readVehicleDrivers(TDataModule1& db);

// Every driver, trimmed, each once: the vehicles' usual drivers in table order, then the
// logbook's in the order of their first record. Names differing in letter case are different
// drivers here.
QStringList readDriversInOrder(TDataModule1& db);

// The lines of the drivers list, this year being the year given: the fill-ups are walked as
// they come from the database, in one statement, without being kept.
QList<DriverLine> readDriverLines(TDataModule1& db, int year, int factor);

// Rows naming the driver (blanks around the stored name ignored) lose it, in both tables at once.
void deleteDriver(TDataModule1& db, const QString& driver);
// Rows naming oldName (blanks around ignored) name newName instead, in both tables at once;
// then the tables are closed and opened again.
void renameDriver(TDataModule1& db, const QString& oldName, const QString& newName);

}  // namespace kt
