#pragma once
// Reading reminders and the logbook figures they are measured against, and writing the
// result of an acknowledgement.

#include "alerts/alert_acknowledge.h"
#include "alerts/alert_evaluation.h"

#include <QList>

#include <optional>

namespace kt {

class TDataModule1;

// Which subjects a list shows (index of the list's subject choice).
enum class AlertSubjectFilter { All = 0, Vehicles = 1, Drivers = 2 };

// The rows of ALERTES ordered by subject; within one subject in the database's order.
QList<AlertRow> readAlerts(TDataModule1& db, AlertSubjectFilter filter = AlertSubjectFilter::All);

// Every vehicle's margins and logbook figures, in two statements whatever the number of
// reminders (one pass over the logbook).
LogbookFigures readLogbookFigures(TDataModule1& db);

struct ListedAlert {
    AlertRow row;
    AlertStatus status;
    QString line;  // VEHICULE|name|status
};

// The reminders a list shows, read afresh from the database.
QList<ListedAlert> listAlerts(TDataModule1& db, AlertMode mode, AlertSubjectFilter filter, QDate today,
                              bool english, DistanceUnit unit);

// The reminder of that key.
std::optional<AlertRow> readAlert(TDataModule1& db, int key);

// The first reminder whose name and subject are exactly these.
std::optional<AlertRow> findAlert(TDataModule1& db, const QString& name, const QString& subject);

// Applies the acknowledge rule to the stored row and returns what was done; for the
// oil-change kinds nothing is written and the caller opens the maintenance entry, and a next
// due value out of the columns' range (OutOfRange) leaves the row as it was.
Acknowledgement::Action acknowledgeAlert(TDataModule1& db, const AlertRow& row);

}  // namespace kt
