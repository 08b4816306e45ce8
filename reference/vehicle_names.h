#pragma once
// The rules a vehicle name follows, and the order vehicle lists show names in.

#include <QString>
#include <QStringList>

namespace kt {

inline constexpr int kVehicleNameMaxLength = 20;

struct VehicleNameCheck {
    QString name;       // the typed text, trimmed
    int messageId = 0;  // 0 when the name is acceptable, else the message to show
};

// Trimmed; empty gives message 23, a "." or a "'" gives message 22.
VehicleNameCheck checkVehicleName(const QString& typed);

// Whether the list holds the name in any letter case.
bool containsIgnoringCase(const QStringList& names, const QString& name);

// Whether a name other than except (exactly) equals name in any letter case: renaming a vehicle
// to another's name in another case would merge the two in every list.
bool takenByAnother(const QStringList& names, const QString& name, const QString& except);

// Keeps the first of the names that differ only in letter case.
QStringList withoutCaseDuplicates(const QStringList& names);

// Alphabetical order of the regional settings, letter case ignored.
void sortVehicleNames(QStringList& names);
// Where a name goes in a list already in that order.
qsizetype sortedPosition(const QStringList& sortedNames, const QString& name);

}  // namespace kt
