#include "logbook/workbook_import.h"

#include "core/database.h"
#include "entries/entry_repository.h"
#include "logbook/workbook_layout.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "reference/vehicle_repository.h"

#include <vector>

namespace kt {

namespace {

// Rows 2, 3 ... of a sheet up to the first row with nothing in the sheet's columns (or the
// first row missing), handed to fn.
template <typename Fn>
void walkRecords(workbook::SheetRows& rows, int columns, Fn fn)
{
    int expected = 2;
    while (rows.next()) {
        workbook::Row row = rows.row();
        if (row.number < expected)
            continue;  // the header row
        if (row.number > expected)
            return;
        if (row.cells.size() > columns)
            row.cells.resize(columns);
        if (row.isEmpty())
            return;
        fn(row);
        ++expected;
    }
}

// The vehicle of the sheets met so far: a new one at each new prefix, created when its first
// row is about to be written, so that a sheet whose every row fails leaves no empty vehicle.
class VehicleChoice {
public:
    explicit VehicleChoice(TDataModule1& db) : m_db(db) {}

    void sheet(const QString& prefix)
    {
        if (m_started && prefix == m_prefix)
            return;
        m_started = true;
        m_prefix = prefix;
        m_name.reset();
    }

    // Throws when the vehicle cannot be created (the row then counts in error).
    QString name()
    {
        if (!m_name)
            m_name = createVehicleForImport(m_db, m_prefix);
        return *m_name;
    }

private:
    TDataModule1& m_db;
    bool m_started = false;
    QString m_prefix;
    std::optional<QString> m_name;
};

// Rows posted one by one, committed a thousand at a time: a row the database refuses is
// undone alone (the engine undoes a failed statement and nothing else) and counts in error,
// while a commit per row would cost a flush to disk per row (minutes for a large logbook).
class RowBatch {
public:
    RowBatch(TDataModule1& db, ImportCounts& counts) : m_db(db), m_counts(counts) {}

    void add(EntryRow row, bool fillUp)
    {
        m_rows.push_back({std::move(row), fillUp});
        if (m_rows.size() >= kSize)
            flush();
    }

    void flush()
    {
        if (m_rows.empty())
            return;
        int fillUps = 0;
        int maintenance = 0;
        try {
            m_db.transaction([&](WriteTransaction& tx) {
                for (const Pending& p : m_rows) {
                    try {
                        insertEntry(tx, p.row);
                        ++(p.fillUp ? fillUps : maintenance);
                    } catch (const fb::DatabaseError&) {
                        ++(p.fillUp ? m_counts.fillUpErrors : m_counts.maintenanceErrors);
                    }
                }
            });
            m_counts.fillUps += fillUps;
            m_counts.maintenance += maintenance;
        } catch (const fb::DatabaseError&) {
            // The commit itself failed: none of these rows is in the logbook.
            m_counts.fillUpErrors += fillUps;
            m_counts.maintenanceErrors += maintenance;
        }
        m_rows.clear();
    }

private:
    static constexpr size_t kSize = 1000;
    struct Pending {
        EntryRow row;
        bool fillUp;
    };
    TDataModule1& m_db;
    ImportCounts& m_counts;
    std::vector<Pending> m_rows;
};

}  // namespace

bool isWorkbookFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)
           || fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

QString createVehicleForImport(TDataModule1& db, const QString& name)
{
    const QString base = name.isEmpty() ? QStringLiteral("Import") : name;
    QString candidate = base;
    for (int n = 1; vehicleNameExists(db, candidate); ++n)
        candidate = base + QString::number(n);
    addVehicle(db, candidate);
    return candidate;
}

QString createVehicleForImport(WriteTransaction& tx, const QString& name)
{
    const QString base = name.isEmpty() ? QStringLiteral("Import") : name;
    QString candidate = base;
    for (int n = 1; vehicleNameExists(tx, candidate); ++n)
        candidate = base + QString::number(n);
    addVehicle(tx, candidate);
    return candidate;
}

ImportCounts importLogbook(TDataModule1& db, const QString& fileName)
{
    std::unique_ptr<workbook::WorkbookReader> reader = workbook::openWorkbook(fileName);
    const QStringList names = reader->sheetNames();
    QList<SheetKind> kinds;
    for (const QString& name : names)
        kinds << sheetKind(name);

    // A damaged part shows itself only when read: read it all before writing anything.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!kinds[i].fillUps && !kinds[i].maintenance)
            continue;
        auto rows = reader->rows(int(i));
        while (rows->next()) {
        }
    }

    ImportCounts counts;
    VehicleChoice vehicle(db);
    RowBatch batch(db, counts);
    const workbook::DateSystem system = reader->dateSystem();
    auto take = [&](std::optional<EntryRow> entry, bool fillUp) {
        if (entry) {
            try {
                entry->vehicle = vehicle.name();
                batch.add(std::move(*entry), fillUp);
                return;
            } catch (const fb::DatabaseError&) {
                // the vehicle could not be created: the row counts in error
            }
        }
        ++(fillUp ? counts.fillUpErrors : counts.maintenanceErrors);
    };
    for (qsizetype i = 0; i < names.size(); ++i) {
        const SheetKind& kind = kinds[i];
        if (kind.fillUps) {
            vehicle.sheet(kind.prefix);
            auto rows = reader->rows(int(i));
            walkRecords(*rows, kFillUpColumns,
                        [&](const workbook::Row& row) { take(fillUpFromRow(row, system, QString()), true); });
            batch.flush();
        }
        if (kind.maintenance) {
            vehicle.sheet(kind.prefix);
            auto rows = reader->rows(int(i));
            walkRecords(*rows, kMaintenanceColumns,
                        [&](const workbook::Row& row) { take(maintenanceFromRow(row, system, QString()), false); });
            batch.flush();
        }
    }
    return counts;
}

}  // namespace kt
