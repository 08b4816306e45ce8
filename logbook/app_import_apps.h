#pragma once
// The exports of two phone apps, read into plain rows in the program's units.
//
// Fuelio's sync CSV: sections "## Vehicle", "## Log", "## CostCategories", "## Costs" (and
// others, skipped). A two-tank vehicle (gas and petrol) keeps a log per tank; the second
// tank's fill-ups go to a vehicle of their own, so that no consumption mixes the two fuels.
// Fuelly's CSV: one row per fill-up, miles and US gallons, "missed_fuelup" and
// "partial_fuelup" flags, US dates with two-digit years, lines ended by CR on old exports.

#include "entries/fill_up_texts.h"
#include "logbook/app_import_rows.h"

#include <QString>

namespace kt {

// Whether the text's first record is Fuelio's "## Vehicle" section mark.
bool looksLikeFuelio(const QString& text);
// Whether the text's header row is Fuelly's (car_name, fuelup_date, partial_fuelup ...).
bool looksLikeFuelly(const QString& text);

ImportedLog parseFuelio(const QString& text, const UnitSet& units);
ImportedLog parseFuelly(const QString& text, const UnitSet& units);

}  // namespace kt
