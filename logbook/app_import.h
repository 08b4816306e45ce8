#pragma once
// Import of other logbook apps' exports (Fuelio's sync CSV, Fuelly's CSV, a plain CSV with
// a header row) into new vehicles, named as the workbook import names them. The file is read
// and every row converted to the program's units before anything is written; the rows that
// convert are then written in one transaction, and the ones that do not are listed.

#include "entries/fill_up_texts.h"
#include "logbook/app_import_plain.h"
#include "logbook/app_import_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kt {

class TDataModule1;

enum class AppImportFormat { Unknown, Workbook, Fuelio, Fuelly, PlainCsv };

// The format of a file, from its name and first bytes: a workbook by its extension, Fuelio and
// Fuelly by their content whatever the name, a plain CSV by a ".csv" name. Unknown when the
// file cannot be read.
AppImportFormat detectAppImportFormat(const QString& path);

struct AppImportResult {
    QStringList vehicles;      // the vehicles created, as named
    int fillUps = 0;
    int costs = 0;             // maintenance and expenses
    QList<ImportRowError> errors;
    QStringList notes;         // what the user should know of the conversion
    bool anyImported() const { return fillUps + costs > 0; }
};

// The header and rows of a plain CSV file, for the column dialog. Throws AppImportError.
PlainCsvTable readPlainCsvFile(const QString& path, bool english);

// Imports the file into new vehicles; a plain CSV takes its columns from mapping, or from the
// columns guessed from its header when mapping is null. units: the program's units and the
// language of the texts. Throws AppImportError (file) or fb::DatabaseError (the transaction
// failed: nothing was written).
AppImportResult importAppExport(TDataModule1& db, const QString& path, AppImportFormat format, const UnitSet& units,
                                const PlainCsvMapping* mapping = nullptr);

// The short report shown at the end: the vehicles, the counts, the notes and the first rows
// in error.
QString appImportReport(const AppImportResult& result, bool english);

}  // namespace kt
