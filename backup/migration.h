#pragma once
// Migration of the older generations' backups: one Paradox table per vehicle, converted into the
// logbook's vehicles, records, alerts and expense categories.
//
// All of it is one transaction: every table converts, or the logbook stays exactly as it was and
// a MigrationError names the file and the row that failed. Tables are taken from a compressed
// set by extracting them into a temporary folder, removed whatever happens.

#include <QString>

#include <functional>
#include <stdexcept>

namespace kt {

class TDataModule1;

class MigrationError : public std::runtime_error {
public:
    enum class Kind {
        Archive,      // the archive cannot be read
        Unreadable,   // a table file cannot be read (detail: the system's reason)
        NotATable,    // a "*.db" file that is not a Paradox table
        Truncated,    // a table shorter than its header says
        Protected,    // a table encrypted with a password
        Damaged,      // a table whose data blocks contradict each other
        Setting,      // a settings line whose value is not an integer (detail: the line)
        Value,        // a field whose value does not fit its column (detail: field name)
        Text,         // text the logbook cannot hold (detail: the text)
        Database,     // the engine refused a row (detail: its message)
    };
    MigrationError(Kind kind, const QString& file, int row, const QString& detail)
        : std::runtime_error(detail.toStdString()), m_kind(kind), m_file(file), m_row(row), m_detail(detail) {}
    Kind kind() const { return m_kind; }
    const QString& file() const { return m_file; }
    int row() const { return m_row; }  // from 1; 0 for the file as a whole
    const QString& detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_file;
    int m_row;
    QString m_detail;
};

struct MigrationRequest {
    bool compressed = false;
    QString archive;  // compressed: the archive holding the tables
    QString folder;   // uncompressed: the folder holding the tables
    QString oilChangeLabel;  // the name of the oil-change alert, in the current language
};

// Called with each table's file name as its migration begins.
using MigrationProgressFn = std::function<void(const QString& fileName)>;

// Returns how many tables were migrated; 0 (and nothing changed) when there is none.
// Throws MigrationError; the logbook is then unchanged. Closes and reopens the tables after.
int migrateOldBackup(TDataModule1& db, const MigrationRequest& request, const MigrationProgressFn& progress);

}  // namespace kt
