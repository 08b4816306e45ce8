#pragma once
// The SQL of the logbook list: the listed records, the years, the vehicles, deletion.

#include "logbook/logbook_record.h"

#include <QList>
#include <QStringList>

namespace kt {

class TDataModule1;

// type_liste: all kinds, fill-ups, maintenance and expenses.
enum class KindFilter { All = 0, FillUps = 1, MaintenanceAndExpenses = 2 };

enum class Comments { WhereListed, All };

// A vehicle's records by decreasing odometer (ties by decreasing key), of one year when
// year is not 0. With Comments::WhereListed the comment is read only for maintenance and
// expenses (the list shows it, the printed maintenance list too), which spares a blob read
// per fill-up.
QList<LogbookRecord> loadLogbook(TDataModule1& db, const QString& vehicle, KindFilter filter, int year,
                                 Comments comments = Comments::WhereListed);

// Every year of a dated record of any vehicle, increasing.
QList<int> logbookYears(TDataModule1& db);
// The vehicle names, each once, in the default locale's collation without regard to case.
QStringList sortedVehicleNames(TDataModule1& db);
void deleteLogbookRecord(TDataModule1& db, int key);

}  // namespace kt
