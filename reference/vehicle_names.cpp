/*
 * Validates a typed vehicle name and compares and orders names with letter case ignored. Sorting
 * and insertion positions share one locale collator, so sortedPosition agrees with the order
 * sortVehicleNames produced.
 */
#include "reference/vehicle_names.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace kt {

namespace {

QCollator nameCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

VehicleNameCheck checkVehicleName(const QString& typed)
{
    VehicleNameCheck check;
    check.name = typed.trimmed();
    if (check.name.isEmpty())
        check.messageId = 23;
    else if (check.name.contains(QLatin1Char('.')) || check.name.contains(QLatin1Char('\'')))
        check.messageId = 22;
    return check;
}

bool containsIgnoringCase(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

bool takenByAnother(const QStringList& names, const QString& name, const QString& except)
{
    // except is compared exactly, so "Golf" may be renamed to "GOLF", but another vehicle named
    // "golf" makes the name taken.
    for (const QString& other : names)
        if (other != except && other.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList withoutCaseDuplicates(const QStringList& names)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString& name : names) {
        // The case-folded form keys the set, so "Golf" then "GOLF" keeps only "Golf", the first in
        // input order.
        const QString folded = name.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        kept << name;
    }
    return kept;
}

void sortVehicleNames(QStringList& names)
{
    const QCollator collator = nameCollator();
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

qsizetype sortedPosition(const QStringList& sortedNames, const QString& name)
{
    const QCollator collator = nameCollator();
    // upper_bound places a name after any names the collator finds equal to it.
    const auto it = std::upper_bound(sortedNames.begin(), sortedNames.end(), name,
                                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return it - sortedNames.begin();
}

}  // namespace kt
