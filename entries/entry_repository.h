#pragma once
// Reading and writing one logbook row for the entry and editing windows.

#include "entries/entry_row.h"

#include <optional>

namespace kt {

class TDataModule1;
class WriteTransaction;

// The row whose CLE is key, or nothing.
std::optional<EntryRow> loadEntry(TDataModule1& db, int key);
// Appends the row (CLE from the generator) and commits.
void insertEntry(TDataModule1& db, const EntryRow& row);
// Appends the row within a transaction of several (committed with it).
void insertEntry(WriteTransaction& tx, const EntryRow& row);
// Rewrites every column of the row but TYPE_PLEIN; IMAGE only when writeImage is set.
void updateEntry(TDataModule1& db, int key, const EntryRow& row, bool writeImage);

}  // namespace kt
