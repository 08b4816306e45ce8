#pragma once
// The fill-up computation: consumption and cost of a full tank, and the completion of the
// missing one of volume, price and amount. Values are carried as the windows carry them:
// -1 stands for an empty column (so a column holding exactly -1 counts as empty).

#include "core/unit_labels.h"

#include <QtGlobal>

#include <optional>

namespace kt {

inline constexpr double kEmptyFigure = -1.0;

// VIDANGE of a fill-up: 0 a partial fill-up, 1 a full tank, 2 a full tank after a fill-up that
// was never recorded. Older files and programs test it against 0 only, so 2 reads there as the
// full tank it is; only the consumption over the gap, which no one can know, is left out.
inline constexpr int kVidangePartial = 0;
inline constexpr int kVidangeFull = 1;
inline constexpr int kVidangeAfterMissed = 2;

// Whether a fill-up's VIDANGE marks a full tank (a new measure starts at every full tank).
bool isFullTank(int vidange);
// Whether that full tank follows a missed fill-up: it yields no consumption of its own.
bool startsAfterMissed(int vidange);
// The VIDANGE the fill-up windows store; a partial fill-up cannot follow a missed one.
int vidangeOf(bool fullTank, bool afterMissed);

struct FillFigures {
    double price = kEmptyFigure;    // PRIX_LITRE
    double volume = kEmptyFigure;   // NB_LITRES
    double amount = kEmptyFigure;   // MONTANT
    qint64 odometer = -1;           // KILOMETRAGE
};

// F of the consumption: 100 (volume per 100 distance units) with kilometres and litres,
// 1 (volume per distance unit) as soon as either unit is miles or gallons.
int consumptionFactor(DistanceUnit distance, VolumeUnit volume);

// Consumption of a full tank: (volume + partial volumes since the previous full tank) * F
// over the distance since that tank.
double fullTankConsumption(double volume, double partialVolume, int factor, qint64 distance);
// Cost of one distance unit from a consumption and a price per volume unit.
double costPerDistance(double consumption, double price, int factor);

// The entry window prices the cost with the fill-up's own price; the editing window with the
// price of the reference full tank when it knows it, and keeps labels it cannot recompute.
enum class CalculVariant { Entry, Editing };

struct CalculInput {
    FillFigures figures;
    qint64 referenceOdometer = 0;   // 0: no reference full tank
    double partialVolume = 0.0;
    bool fullTank = true;
    bool afterMissed = false;       // a full tank after a missed fill-up: no consumption
    int factor = 100;
    CalculVariant variant = CalculVariant::Entry;
    double referencePrice = 0.0;    // editing: PRIX_LITRE of the reference tank, 0 when unknown
};

enum class LabelChange { Keep, Plain, Value };

struct CalculResult {
    FillFigures figures;                       // completed
    LabelChange consumption = LabelChange::Keep;
    double consumptionValue = 0.0;             // shown when consumption is Value
    std::optional<double> cost;                // the last cost written to the label, if any
    bool costPlain = false;                    // the cost label back to its plain text
    int passes = 0;
};

// Runs passes of consumption then completion until a pass changes nothing. An amount that
// disagrees with price * volume by more than 0.05 is emptied, then recomputed next pass.
CalculResult calcul(const CalculInput& input);

}  // namespace kt
