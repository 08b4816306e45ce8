#pragma once
// Writes the whole logbook to a workbook: every vehicle of VEHICULES in table order, its
// fill-ups on one sheet and its maintenance and expenses on the next, by increasing odometer.

#include "entries/fill_up_texts.h"

#include <QString>

namespace kt {

class TDataModule1;

// Whether PLEINS holds any row (an empty logbook writes no workbook).
bool logbookHasRows(TDataModule1& db);

// The file a chosen name stands for: ".xlsx" added to a name without extension, and ".xls"
// made ".xlsx" since the workbook is written in that format.
QString workbookFileName(const QString& chosen);

// Writes the workbook; throws workbook::WorkbookError when it cannot be written (the chosen
// file then stays as it was) and fb::DatabaseError when the records cannot be read.
void exportLogbook(TDataModule1& db, const QString& fileName, const UnitSet& units);

}  // namespace kt
