#pragma once
// One maintenance reminder as stored in ALERTES, its kinds and the calendar rule they use.

#include <QDate>
#include <QString>

#include <optional>

namespace kt {

// The TYPE values the program writes. Vehicle reminders sit below 50, driver reminders above.
enum class AlertKind : int {
    OdometerRecurring = 11,   // NEXT_KILOMETRAGE, then every FREQ_KILO
    OdometerOnce = 12,        // NEXT_KILOMETRAGE
    DateRecurring = 21,       // NEXT_DATE, then every FREQ_MOIS months
    DateOnce = 22,            // NEXT_DATE
    OilChangeDistance = 31,   // FREQ_KILO after the last maintenance
    OilChangeDate = 32,       // FREQ_MOIS months after the last maintenance
    OilChangeBoth = 33,       // both of the above
    DriverRecurring = 51,     // as DateRecurring, for a driver
    DriverOnce = 52,          // as DateOnce, for a driver
};

constexpr int kindValue(AlertKind kind) { return static_cast<int>(kind); }

// The stored kind of the oil-change reminder: 30 plus 1 for the distance check, plus 2 for
// the date check. 30 alone (neither) is never stored.
constexpr int oilChangeKind(bool checkDistance, bool checkDate)
{
    return 30 + (checkDistance ? 1 : 0) + (checkDate ? 2 : 0);
}

constexpr bool isOilChangeKind(int kind) { return kind >= 31 && kind <= 33; }
constexpr bool oilChangeChecksDistance(int kind) { return kind == 31 || kind == 33; }
constexpr bool oilChangeChecksDate(int kind) { return kind == 32 || kind == 33; }
constexpr bool isVehicleKind(int kind) { return kind < 50; }
constexpr bool isDriverKind(int kind) { return kind > 50; }

// A row of ALERTES; a missing optional is a NULL column.
struct AlertRow {
    int key = 0;                              // CLE
    std::optional<QString> name;              // NOM
    std::optional<int> kind;                  // TYPE
    std::optional<QString> subject;           // VEHICULE: a vehicle, or a driver for kinds above 50
    std::optional<int> freqMonths;            // FREQ_MOIS
    std::optional<int> freqDistance;          // FREQ_KILO
    std::optional<QDate> nextDate;            // NEXT_DATE
    std::optional<qint64> nextReading;        // NEXT_KILOMETRAGE

    // Rows missing their kind, subject or name are never evaluated.
    bool complete() const { return kind && subject && name; }
};

// Stands for "no date" in the logbook figures.
inline QDate noDate() { return QDate(1900, 1, 1); }

// Adds a signed number of calendar months; a day missing from the target month becomes
// that month's last day (31 January + 1 month is the end of February).
QDate shiftMonths(QDate date, int months);

// Whether a name is the oil-change label of either language.
bool isOilChangeLabel(const QString& name);

}  // namespace kt
