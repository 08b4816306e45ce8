#pragma once
// Reading the values of other apps' exports: numbers written with either decimal mark,
// dates in a given format (two-digit years included), and the units they came in.

#include "core/unit_labels.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kt {

// A number such as "12.5", "12,5", "47,671" (thousands), "1 234,50 €" or "1.234,5". With
// decimalComma a lone comma is the decimal mark, else it separates thousands. Nothing when
// the text is not a number.
std::optional<double> readNumber(const QString& text, bool decimalComma);

// The date of text in format (Qt's date format letters); a time after the date is ignored.
// Two-digit years ("yy") are 1969 to 2068, as the C library reads them.
QDate readDate(const QString& text, const QString& format);

// The usual date format that reads the most samples (a mistyped date does not spoil the
// guess), the day before the month when both fit; empty when none reads any.
QString guessDateFormat(const QStringList& samples);
// The formats guessDateFormat tries, for the dialog's choice list.
QStringList usualDateFormats();

// The volume units exports come in; the other quantities (kilograms of gas, kilowatt hours)
// have no volume equivalent and are kept as they are.
enum class SourceVolume { Litres, UsGallons, ImperialGallons, Other };

// Converts an export's distances and volumes to the program's units. The program's gallon is
// the US gallon.
struct UnitConversion {
    DistanceUnit fromDistance = DistanceUnit::Kilometres;
    SourceVolume fromVolume = SourceVolume::Litres;
    DistanceUnit toDistance = DistanceUnit::Kilometres;
    VolumeUnit toVolume = VolumeUnit::Litres;

    qint64 odometer(double reading) const;
    double volume(double quantity) const;
    // A price of one source unit as the price of one program unit.
    double price(double perUnit) const;
    double distance(double d) const;
};

}  // namespace kt
