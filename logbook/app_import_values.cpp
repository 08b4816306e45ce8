/*
 * Parses numbers and dates from export text and scales distances, volumes and prices from an
 * export's units to the program's. Each UnitConversion method derives its factor afresh from the
 * four unit fields; price divides by the factor volume multiplies by, so volume times price keeps
 * the same amount.
 */
#include "logbook/app_import_values.h"

#include <QRegularExpression>

#include <cmath>

namespace kt {

namespace {

constexpr double kMile = 1.609344;           // km
constexpr double kUsGallon = 3.785411784;    // litres
constexpr double kImperialGallon = 4.54609;  // litres

double litresPerSourceUnit(SourceVolume v)
{
    switch (v) {
    case SourceVolume::UsGallons:
        return kUsGallon;
    case SourceVolume::ImperialGallons:
        return kImperialGallon;
    default:
        return 1.0;
    }
}

// How many program volume units one source unit makes.
double volumeFactor(const UnitConversion& u)
{
    if (u.fromVolume == SourceVolume::Other)
        return 1.0;
    const double litres = litresPerSourceUnit(u.fromVolume);
    // The program's gallon is the US one, so an imperial gallon makes 4.54609 / 3.785411784 ≈
    // 1.2009 of them; any other program unit takes the litre count.
    return u.toVolume == VolumeUnit::Gallons ? litres / kUsGallon : litres;
}

double distanceFactor(const UnitConversion& u)
{
    if (u.fromDistance == u.toDistance)
        return 1.0;
    // When the units differ, miles multiply by 1.609344 and any other source divides by it: 100
    // miles give 160.9344 km.
    return u.fromDistance == DistanceUnit::Miles ? kMile : 1.0 / kMile;
}

}  // namespace

std::optional<double> readNumber(const QString& text, bool decimalComma)
{
    QString t = text.trimmed();
    // Spaces, no-break spaces, apostrophes and currency signs are dropped, so "1 234,50 €" becomes
    // "1234,50".
    static const QRegularExpression noise(QStringLiteral("[\\s\\x{00A0}\\x{202F}'€£$]"));
    t.remove(noise);
    if (t.isEmpty())
        return std::nullopt;
    const bool comma = t.contains(QLatin1Char(','));
    const bool point = t.contains(QLatin1Char('.'));
    if (comma && point) {
        // The mark written last is the decimal one.
        if (t.lastIndexOf(QLatin1Char(',')) > t.lastIndexOf(QLatin1Char('.'))) {
            t.remove(QLatin1Char('.'));
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            t.remove(QLatin1Char(','));
        }
    } else if (comma) {
        // Two or more commas are thousands even with decimalComma: "1,234,567" gives 1234567.
        if (decimalComma && t.count(QLatin1Char(',')) == 1)
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        else
            t.remove(QLatin1Char(','));
    }
    // Rejects what the marks leave malformed, such as "1.234.567", and anything with letters;
    // isfinite then drops an overflow like "1e400".
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QDate readDate(const QString& text, const QString& format)
{
    QString t = text.trimmed();
    // "2025-10-16 14:50", "3/13/14 20:31": the date is the first word.
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    if (space > 0 && !format.contains(QLatin1Char(' ')))
        t.truncate(space);
    QDate date = QDate::fromString(t, format);
    if (date.isValid() && format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"))) {
        // Qt reads "14" as 1914.
        const int yy = date.year() % 100;
        // "3/13/14" as M/d/yy: yy is 14, below 69, so 100 years are added to reach 2014, while
        // "75" stays 1975.
        date = date.addYears((yy < 69 ? 2000 + yy : 1900 + yy) - date.year());
    }
    return date;
}

QStringList usualDateFormats()
{
    return {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"),
            QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy"),  QStringLiteral("dd.MM.yyyy"),
            QStringLiteral("d.M.yyyy"),   QStringLiteral("dd-MM-yyyy"), QStringLiteral("yyyy/MM/dd"),
            QStringLiteral("dd/MM/yy"),   QStringLiteral("d/M/yy"),     QStringLiteral("M/d/yy"),
            QStringLiteral("dd.MM.yy")};
}

QString guessDateFormat(const QStringList& samples)
{
    QString best;
    int bestRead = 0;
    for (const QString& format : usualDateFormats()) {
        int read = 0;
        for (const QString& s : samples)
            if (!s.trimmed().isEmpty() && readDate(s, format).isValid())
                ++read;
        // Only a strictly higher count replaces the best, so on a tie the format earlier in the
        // list wins; blank samples count for no format.
        if (read > bestRead) {
            best = format;
            bestRead = read;
        }
    }
    return best;
}

// std::llround rounds halves away from zero, to whole distance units.
qint64 UnitConversion::odometer(double reading) const { return qint64(std::llround(reading * distanceFactor(*this))); }

double UnitConversion::volume(double quantity) const { return quantity * volumeFactor(*this); }

double UnitConversion::price(double perUnit) const { return perUnit / volumeFactor(*this); }

double UnitConversion::distance(double d) const { return d * distanceFactor(*this); }

}  // namespace kt
