/*
 * Builds the refusal texts that have no catalogue number, each in English or French by the flag.
 * The two size messages write the largest storable number into their text, the value of
 * kLargestStoredNumber, so a change to that limit has to be made in these strings as well.
 */
#include "alerts/alert_messages.h"

namespace kt {

QString distancePeriodTooLargeMessage(bool english)
{
    return english ? QStringLiteral("Odometer frequency is too large (2147483647 at most)")
                   : QStringLiteral("La fréquence des kilomètres est trop grande (2147483647 au plus)");
}

QString readingTooLargeMessage(bool english)
{
    return english ? QStringLiteral("The odometer value is too large (2147483647 at most)")
                   : QStringLiteral("La valeur du compteur est trop grande (2147483647 au plus)");
}

QString acknowledgeOutOfRangeMessage(bool english)
{
    // Shown when acknowledging gives OutOfRange, and the row keeps its stored values.
    return english ? QStringLiteral("The next due value of this reminder is beyond what Kilotrak can store: "
                                    "the reminder was not changed")
                   : QStringLiteral("La prochaine échéance de cette alerte dépasse ce que Kilotrak peut "
                                    "enregistrer : l'alerte n'a pas été modifiée");
}

}  // namespace kt
