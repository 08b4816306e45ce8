#pragma once
// The fill-up computation: consumption and cost of a full tank, and the completion of the
// missing one of volume, price and amount. Values are carried as the windows carry them:
// -1 stands for an empty column (so a column holding exactly -1 counts as empty).

#include "core/unit_labels.h"

#include <QtGlobal>

#include <optional>

namespace kt {

inline constexpr double kEmptyFigure = -1.0;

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
    int passes = 0;
};

// Runs passes of consumption then completion until a pass changes nothing. An amount that
// disagrees with price * volume by more than 0.05 is emptied, then recomputed next pass.
CalculResult calcul(const CalculInput& input);

}  // namespace kt
