/*
 * Builds the fill-up windows' label texts and messages in English or French from a UnitSet.
 * Figures go through fixedFigure, which formats with std::to_chars, pads to a printf-like width
 * and puts in the default locale's decimal mark. The distance and cost texts append their figure
 * to the matching plain text. Unit names come from the unit label functions; the currency label
 * and the decimal mark are read from the default locale at each call.
 */
#include "entries/fill_up_texts.h"

#include "core/regional_format.h"
#include "core/settings.h"
#include "entries/fill_up_calc.h"

#include <QLocale>

#include <charconv>

namespace kt {

namespace {

QChar decimalMark()
{
    const QString point = QLocale().decimalPoint();
    // A decimal point longer than one character falls back to '.'.
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

}  // namespace

QString fixedFigure(double x, int decimals, int width, QChar separator, bool leftAligned)
{
    // The largest double has 309 integer digits, so besides its sign and point this buffer leaves
    // room for about 89 decimals; when to_chars reports an error, QString::number formats the
    // value instead.
    char digits[400];  // the longest double in fixed notation, with its decimals
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return QString::number(x, 'f', decimals);
    const qsizetype length = end - digits;
    // Example: 3.5 with two decimals writes "3.50", length 4; width 8 adds four spaces, after the
    // digits when left-aligned and before them otherwise. A text longer than the width is not cut.
    const qsizetype padding = qMax<qsizetype>(0, width - length);
    QString text(length + padding, QLatin1Char(' '));
    QChar* out = text.data() + (leftAligned ? 0 : padding);
    for (qsizetype i = 0; i < length; ++i)
        out[i] = digits[i] == '.' ? separator : QChar(QLatin1Char(digits[i]));
    return text;
}

int UnitSet::factor() const { return consumptionFactor(distance, volume); }

UnitSet unitsOf(const AppSettings& settings)
{
    return UnitSet{settings.distanceUnit, settings.volumeUnit, settings.english};
}

QString leftFigure(double x) { return fixedFigure(x, 2, 8, decimalMark(), true); }

QString rightFigure(double x) { return fixedFigure(x, 2, 8, decimalMark()); }

QString consumptionPlainText(bool english)
{
    return english ? QStringLiteral("Fuel comsumption : ") : QStringLiteral("Consommation :");
}

QString consumptionText(const UnitSet& units, double consumption)
{
    QString text = units.english ? QStringLiteral("Fuel comsumption : ") : QStringLiteral("Consommation : ");
    text += leftFigure(consumption) + QLatin1Char(' ') + units.volumeLabel(true);
    // With factor 100 the text ends in "/ 100" and the plural distance label; otherwise in "/" and
    // the singular one.
    if (units.factor() == 100)
        text += QStringLiteral(" / 100 ") + units.distanceLabel(true);
    else
        text += QStringLiteral(" / ") + units.distanceLabel(false);
    return text;
}

QString distancePlainText(const UnitSet& units)
{
    if (units.english)
        return QStringLiteral("Total distance since last fill up (") + units.distanceLabel(true) + QStringLiteral(") :");
    return units.distanceLabel(true) + QStringLiteral(" parcourus depuis le dernier plein :");
}

QString distanceText(const UnitSet& units, qint64 distance)
{
    return distancePlainText(units) + QLatin1Char(' ') + QString::number(distance);
}

QString costPlainText(const UnitSet& units)
{
    if (units.english)
        return QStringLiteral("Cost of 1 ") + units.distanceLabel(false) + QStringLiteral(" (for this fill up) :");
    return QStringLiteral("Prix de revient au ") + units.distanceLabel(false) + QStringLiteral(" (pour ce plein) :");
}

QString costText(const UnitSet& units, double cost)
{
    // The currency label follows the padded figure with no space, so with left alignment it sits
    // after the padding spaces.
    return costPlainText(units) + QLatin1Char(' ') + leftFigure(cost) + currencyLabel();
}

QString sinceText(bool english, QDate referenceDate)
{
    return (english ? QStringLiteral("Since ") : QStringLiteral("Depuis le "))
           + shortDate(QLocale(), referenceDate);
}

QString odometerRangeMessage(const UnitSet& units, qint64 lower, qint64 upper)
{
    const QString low = QString::number(lower);
    const QString high = QString::number(upper);
    if (units.english)
        return QStringLiteral("Odometer value must be  between ") + low + QStringLiteral(" and ") + high;
    // French wording depends on the unit: miles use the odometer wording, kilometres the
    // kilometrage one; English uses one wording for both.
    if (units.distance == DistanceUnit::Miles)
        return QStringLiteral("L'odomètre doit être compris entre ") + low + QStringLiteral(" et ") + high;
    return QStringLiteral("Le kilometrage doit être compris entre ") + low + QStringLiteral(" et ") + high;
}

QString priceBlankMessage(const UnitSet& units)
{
    if (units.english)
        return QStringLiteral("Price of ") + units.volumeLabel(false) + QStringLiteral(" is blank");
    return QStringLiteral("Le prix du ") + units.volumeLabel(false) + QStringLiteral(" n'a pas été renseigné");
}

QString volumeBlankMessage(const UnitSet& units)
{
    if (units.english)
        return QStringLiteral("Number of ") + units.volumeLabel(true) + QStringLiteral(" is blank");
    return QStringLiteral("Le nombre de ") + units.volumeLabel(true) + QStringLiteral(" n'a pas été renseigné");
}

}  // namespace kt
