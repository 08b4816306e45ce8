/*
 * Computes a fill-up's consumption and cost and fills in whichever of volume, price and amount is
 * missing. calcul repeats a pass of consumptionHalf, which records label decisions in a LabelState
 * from the reference tank and the current figures, then completionHalf, which derives a missing
 * figure from the other two or empties an amount that disagrees with them. Passes stop when
 * completion changes nothing or after 16. One LabelState lives across all passes, so a later pass
 * overwrites earlier label decisions.
 */
#include "entries/fill_up_calc.h"

namespace kt {

namespace {

constexpr double kTolerance = 0.05;
constexpr int kPassGuard = 16;  // completion settles in at most four passes

bool empty(double value) { return value == kEmptyFigure; }

struct LabelState {
    LabelChange consumption = LabelChange::Keep;
    double consumptionValue = 0.0;
    std::optional<double> costWritten;
    bool costPlain = false;
    double cost = kEmptyFigure;  // C: reset when calcul starts, not at each pass
};

void consumptionHalf(const CalculInput& in, const FillFigures& f, LabelState& labels)
{
    // costPlain turns true only here, and the written cost is cleared, so both labels go back to
    // their plain text.
    if (in.fullTank && in.afterMissed) {
        // The distance since the reference tank was driven partly on fuel never recorded.
        labels.consumption = LabelChange::Plain;
        labels.costPlain = true;
        labels.costWritten.reset();
        return;
    }
    const qint64 r = in.referenceOdometer;
    const bool editing = in.variant == CalculVariant::Editing;
    // Editing turns the consumption plain only without a reading and keeps the label when volume
    // or reference is missing; entry turns it plain in all three cases. Both keep it when the
    // distance is zero or negative.
    if (editing) {
        if (f.odometer == -1) {
            labels.consumption = LabelChange::Plain;
            return;
        }
        if (empty(f.volume) || r == 0 || f.odometer - r <= 0)
            return;
    } else {
        if (r == 0 || empty(f.volume) || f.odometer == -1) {
            labels.consumption = LabelChange::Plain;
            return;
        }
        if (f.odometer - r <= 0)
            return;
    }
    // Example: 40 litres plus 10 partial litres with factor 100 over 625 km gives 50 * 100 / 625 =
    // 8 litres per 100 km.
    const double h = fullTankConsumption(f.volume, in.partialVolume, in.factor, f.odometer - r);
    // When neither price is usable, labels.cost keeps the value of an earlier pass.
    if (editing && in.referencePrice != 0.0)
        labels.cost = costPerDistance(h, in.referencePrice, in.factor);
    else if (!empty(f.price))
        labels.cost = costPerDistance(h, f.price, in.factor);
    if (in.fullTank) {
        labels.consumption = LabelChange::Value;
        labels.consumptionValue = h;
        if (!empty(labels.cost))
            labels.costWritten = labels.cost;
    } else {
        // A partial fill-up still computes a cost into labels.cost, but it is never written to the
        // label.
        labels.consumption = LabelChange::Plain;
    }
}

// Returns whether something changed.
bool completionHalf(FillFigures& f, LabelState& labels)
{
    bool changed = false;
    if (empty(f.volume)) {
        // A volume that cannot be derived turns the consumption plain, overriding the first half
        // of this pass; a price of zero or below leaves the volume empty.
        if (empty(f.amount) || empty(f.price)) {
            labels.consumption = LabelChange::Plain;
        } else if (f.price > 0) {
            f.volume = f.amount / f.price;
            changed = true;
        }
    }
    if (empty(f.price) && !empty(f.amount) && !empty(f.volume) && f.volume > 0) {
        f.price = f.amount / f.volume;
        changed = true;
    }
    if (empty(f.amount)) {
        if (!empty(f.price) && !empty(f.volume)) {
            f.amount = f.price * f.volume;
            changed = true;
        }
    } else if (!empty(f.price) && !empty(f.volume)) {
        // Example: 30 litres at 1.50 with an amount of 45.10 gives d = -0.10, beyond 0.05, so the
        // amount is emptied and the next pass recomputes it as 45.00.
        const double d = f.volume * f.price - f.amount;
        if (d > kTolerance || d < -kTolerance) {
            f.amount = kEmptyFigure;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

// Every value other than 0 counts as full, including 2 and values outside the three constants.
bool isFullTank(int vidange) { return vidange != kVidangePartial; }

bool startsAfterMissed(int vidange) { return vidange == kVidangeAfterMissed; }

int vidangeOf(bool fullTank, bool afterMissed)
{
    if (!fullTank)
        return kVidangePartial;
    return afterMissed ? kVidangeAfterMissed : kVidangeFull;
}

int consumptionFactor(DistanceUnit distance, VolumeUnit volume)
{
    return distance == DistanceUnit::Kilometres && volume == VolumeUnit::Litres ? 100 : 1;
}

double fullTankConsumption(double volume, double partialVolume, int factor, qint64 distance)
{
    return (volume + partialVolume) * factor / static_cast<double>(distance);
}

double costPerDistance(double consumption, double price, int factor)
{
    // Example: with factor 100, 8 litres per 100 km at 1.50 costs 8 * 1.50 / 100 = 0.12 per km.
    return factor == 100 ? consumption * price / 100.0 : consumption * price;
}

CalculResult calcul(const CalculInput& input)
{
    CalculResult result;
    result.figures = input.figures;
    LabelState labels;
    bool changed = true;
    // The first pass always runs; kPassGuard bounds the loop if completion keeps changing figures.
    while (changed && result.passes < kPassGuard) {
        ++result.passes;
        consumptionHalf(input, result.figures, labels);
        changed = completionHalf(result.figures, labels);
    }
    result.consumption = labels.consumption;
    result.consumptionValue = labels.consumptionValue;
    // Only the written cost goes out, so a cost computed for a partial fill-up never reaches the
    // caller.
    result.cost = labels.costWritten;
    result.costPlain = labels.costPlain;
    return result;
}

}  // namespace kt
