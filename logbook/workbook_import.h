#pragma once
// Reads a logbook workbook back: every sheet whose name marks it as fill-ups or maintenance
// feeds a new vehicle named after the sheet's prefix, one row at a time, each row posted on
// its own (and committed by the thousand); a row that fails counts in error and the reading
// goes on.

#include <QString>

namespace kt {

class TDataModule1;
class WriteTransaction;

struct ImportCounts {
    int fillUps = 0;
    int fillUpErrors = 0;
    int maintenance = 0;
    int maintenanceErrors = 0;

    bool anyImported() const { return fillUps + maintenance > 0; }
};

// Whether the name ends with ".xls" or ".xlsx", letter case aside.
bool isWorkbookFileName(const QString& fileName);

// The vehicle that receives an imported sheet: named name when that is free, else name
// followed by 1, 2 ... (an empty name stands for "Import"); created with the default margins.
QString createVehicleForImport(TDataModule1& db, const QString& name);
// The same within a transaction of several (the vehicle is written when it commits).
QString createVehicleForImport(WriteTransaction& tx, const QString& name);

// Imports the workbook. Throws workbook::WorkbookError when it cannot be opened or read; the
// whole workbook is read once before anything is written, so a damaged one imports nothing.
ImportCounts importLogbook(TDataModule1& db, const QString& fileName);

}  // namespace kt
