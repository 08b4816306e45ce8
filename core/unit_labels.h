#pragma once
// Labels of the distance and volume units and of the currency, and the screen scale.

#include <QString>

namespace kt {

enum class DistanceUnit { Kilometres, Miles };
enum class VolumeUnit { Litres, Gallons };

// "Km" / "Mile", plus "s" with the plural flag; the same in both languages.
QString distanceUnitLabel(DistanceUnit unit, bool plural);
// "Litre" (French) / "Liter" (English) / "Gallon", plus "s" with the plural flag.
QString volumeUnitLabel(VolumeUnit unit, bool english, bool plural);
// The currency symbol of the regional formats (the default QLocale, read at every call).
QString currencyLabel();

// The whole number nearest to screenWidth / 800 * x, halves going to the even neighbour.
int screenScale(int screenWidth, double x);

}  // namespace kt
