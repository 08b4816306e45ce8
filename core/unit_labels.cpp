#include "core/unit_labels.h"

#include <QLocale>

#include <cmath>

namespace kt {

namespace {

QString withPlural(QString label, bool plural)
{
    if (plural)
        label += QLatin1Char('s');
    return label;
}

}  // namespace

QString distanceUnitLabel(DistanceUnit unit, bool plural)
{
    return withPlural(unit == DistanceUnit::Miles ? QStringLiteral("Mile") : QStringLiteral("Km"),
                      plural);
}

QString volumeUnitLabel(VolumeUnit unit, bool english, bool plural)
{
    if (unit == VolumeUnit::Gallons)
        return withPlural(QStringLiteral("Gallon"), plural);
    return withPlural(english ? QStringLiteral("Liter") : QStringLiteral("Litre"), plural);
}

QString currencyLabel()
{
    // A fresh default QLocale each call, so a change of the regional formats shows at once.
    return QLocale().currencySymbol();
}

int screenScale(int screenWidth, double x)
{
    // Multiply before dividing so exact halves (e.g. 800 * 2.5 / 800) stay exact;
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(screenWidth * x / 800.0));
}

}  // namespace kt
