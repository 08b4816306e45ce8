#pragma once
// The texts the fill-up windows compute: the distance, consumption, cost and since labels,
// and the messages built from the unit labels.

#include "core/unit_labels.h"

#include <QDate>
#include <QString>

namespace kt {

struct AppSettings;

// The units and the language the texts are written in.
struct UnitSet {
    DistanceUnit distance = DistanceUnit::Kilometres;
    VolumeUnit volume = VolumeUnit::Litres;
    bool english = false;

    int factor() const;
    QString distanceLabel(bool plural) const { return distanceUnitLabel(distance, plural); }
    QString volumeLabel(bool plural) const { return volumeUnitLabel(volume, english, plural); }
};
UnitSet unitsOf(const AppSettings& settings);

// x as "%-8.2f" (left-aligned, padded to 8) or "%8.2f" (right-aligned) with the decimal
// separator of the default locale.
QString leftFigure(double x);
QString rightFigure(double x);
// x as printf's "%<width>.<decimals>f" (or "%-<width>..." with leftAligned), with separator
// as the decimal mark. Quick enough for a list of 100,000 rows.
QString fixedFigure(double x, int decimals, int width, QChar separator, bool leftAligned = false);

QString consumptionPlainText(bool english);
QString consumptionText(const UnitSet& units, double consumption);
QString distancePlainText(const UnitSet& units);
QString distanceText(const UnitSet& units, qint64 distance);
QString costPlainText(const UnitSet& units);
QString costText(const UnitSet& units, double cost);     // ends with the currency label
QString sinceText(bool english, QDate referenceDate);   // four-digit short date of the default locale

// Refusal of a reading outside (lower, upper).
QString odometerRangeMessage(const UnitSet& units, qint64 lower, qint64 upper);
QString priceBlankMessage(const UnitSet& units);
QString volumeBlankMessage(const UnitSet& units);

}  // namespace kt
