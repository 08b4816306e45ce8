#pragma once
// The rows of the logbook list: one per record, with the consumption of every full tank
// computed from the listed records alone.

#include "core/unit_labels.h"
#include "logbook/logbook_record.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace kt {

struct ListRow {
    QString odometer;      // column 0
    QString date;          // column 1
    QString description;   // column 2
    QString amount;        // column 3 (empty for the incorrect fill-up rows)
};

struct ListFormat {
    DistanceUnit distance = DistanceUnit::Kilometres;
    VolumeUnit volume = VolumeUnit::Litres;
    bool english = false;
    QLocale locale;        // currency and dates: the default locale
};

// Builds the rows of records given by decreasing odometer (row i is record i). The walk meets
// the records by increasing odometer, in one pass.
QList<ListRow> buildListRows(const QList<LogbookRecord>& records, const ListFormat& format);

// " (Filtres : Huile, Essence)" and the like; empty when no filter was changed.
QString filterSummary(const LogbookRecord& record, bool english);
QString maintenanceDescription(const LogbookRecord& record, bool english);
QString expenseDescription(const LogbookRecord& record, bool english);

}  // namespace kt
