#pragma once
// What the reminder editors and the reminder list read and write: the subjects to choose
// from, the name check, and one reminder row by its key.

#include "alerts/alert_model.h"

#include <QStringList>

namespace kt {

class TDataModule1;

// The vehicle names, each once, in table order.
QStringList readAlertVehicles(TDataModule1& db);
// The drivers the logbook names, each once, in the order of their first record; blank names
// are left out, since a reminder needs a subject.
QStringList readAlertDrivers(TDataModule1& db);

// Whether a reminder other than exceptKey bears this name for this subject, as the database
// compares them.
bool alertNameTaken(TDataModule1& db, const QString& name, const QString& subject, int exceptKey = 0);

// Adds the reminder (its CLE comes from the table's generator).
void insertAlert(TDataModule1& db, const AlertRow& row);
// Writes name, kind and the four due columns of the stored reminder row.key (the subject
// never changes); false when the row is gone.
bool updateAlert(TDataModule1& db, const AlertRow& row);
// False when the row is gone.
bool deleteAlert(TDataModule1& db, int key);

}  // namespace kt
