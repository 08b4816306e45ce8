#pragma once
// The SQL of the statistics windows: every vehicle's records in one statement, grouped by
// vehicle and met by increasing odometer (ties by key), as the logbook list walks them.

#include "logbook/logbook_record.h"

#include <QList>
#include <QString>

#include <functional>

namespace kt {

class TDataModule1;

enum class StatKinds { FillUps, All };

// Calls use for every record of every vehicle; vehicle is the stored name trimmed.
void forEachVehicleRecord(TDataModule1& db, StatKinds kinds,
                          const std::function<void(const QString& vehicle, const LogbookRecord&)>& use);

// One vehicle's records of every kind, by increasing odometer (ties by key).
QList<LogbookRecord> readVehicleRecords(TDataModule1& db, const QString& vehicle);

// The years of the dated records, most recent first.
QList<int> statYears(TDataModule1& db);

}  // namespace kt
