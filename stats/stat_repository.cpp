/*
 * Runs the statistics queries on PLEINS and maps each row to a LogbookRecord with readRow.
 * forEachVehicleRecord streams every vehicle in one statement, ordered by vehicle, reading and
 * key, and hands each row to a callback. readVehicleRecords collects one vehicle's rows into a
 * list.
 */
#include "stats/stat_repository.h"

#include "core/database.h"
#include "logbook/logbook_repository.h"

#include <algorithm>

namespace kt {

namespace {

// The select order fixes the indices readRow uses; column 9, the vehicle, is read only by
// forEachVehicleRecord.
const QString kColumns = QStringLiteral(
    "SELECT CLE, TYPE_PLEIN, KILOMETRAGE, DATE1, NB_LITRES, PRIX_LITRE, MONTANT, VIDANGE, TYPE_DEPENSE, VEHICULE"
    " FROM PLEINS\n");

// Every field is assigned, so one record can be reused across rows without values from the
// previous row remaining; a null reading, volume, price or amount becomes nullopt.
void readRow(fb::ResultSet& row, LogbookRecord& r)
{
    r.key = int(row.integer(0));
    r.kind = int(row.integer(1));
    r.odometer = row.isNull(2) ? std::nullopt : std::optional<qint64>(row.integer(2));
    r.date = row.date(3);
    r.volume = row.isNull(4) ? std::nullopt : std::optional<double>(row.number(4));
    r.price = row.isNull(5) ? std::nullopt : std::optional<double>(row.number(5));
    r.amount = row.isNull(6) ? std::nullopt : std::optional<double>(row.number(6));
    r.vidange = int(row.integer(7));
    r.category = row.text(8);
}

}  // namespace

void forEachVehicleRecord(TDataModule1& db, StatKinds kinds,
                          const std::function<void(const QString& vehicle, const LogbookRecord&)>& use)
{
    // FillUps keeps TYPE_PLEIN 1 only and All every kind above 0; ordering by VEHICULE first keeps
    // each vehicle's rows together.
    Query q = db.query(kColumns +
                       (kinds == StatKinds::FillUps ? QStringLiteral("WHERE (TYPE_PLEIN=1)\n")
                                                    : QStringLiteral("WHERE (TYPE_PLEIN>0)\n")) +
                       QStringLiteral("ORDER BY VEHICULE, KILOMETRAGE ASC, CLE"));
    LogbookRecord r;
    QString stored;
    QString vehicle;
    while (q.next()) {
        fb::ResultSet& row = q.row();
        readRow(row, r);
        const QString name = row.text(9);
        // The comparison uses the untrimmed name, so trimming happens once per run of rows.
        if (name != stored) {  // rows of a vehicle share one copy of its name
            stored = name;
            vehicle = name.trimmed();
        }
        use(vehicle, r);
    }
}

QList<LogbookRecord> readVehicleRecords(TDataModule1& db, const QString& vehicle)
{
    QList<LogbookRecord> records;
    Query q = db.query(kColumns + QStringLiteral("WHERE (VEHICULE=?)\nAND (TYPE_PLEIN>0)\n"
                                                 "ORDER BY KILOMETRAGE ASC, CLE"),
                       {vehicle.trimmed()});
    while (q.next()) {
        LogbookRecord r;
        readRow(q.row(), r);
        records.append(std::move(r));
    }
    return records;
}

QList<int> statYears(TDataModule1& db)
{
    QList<int> years = logbookYears(db);
    // Reversed so the most recent year comes first.
    std::reverse(years.begin(), years.end());
    return years;
}

}  // namespace kt
