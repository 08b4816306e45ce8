#pragma once
// What acknowledging a reminder does to its row.

#include "alerts/alert_model.h"

namespace kt {

struct Acknowledgement {
    enum class Action {
        Nothing,          // a kind the rule does not know, or a row without its due value
        DeleteRow,        // one-time reminders (12, 22, 52)
        SetNextReading,   // 11: the next due reading moves one period on
        SetNextDate,      // 21, 51: the next due date moves one period on
        OpenMaintenance,  // oil change (31 to 33): the row stays, a maintenance is recorded instead
        OutOfRange,       // the next due value would not fit its column: the row stays as it is
    };
    Action action = Action::Nothing;
    qint64 nextReading = 0;
    QDate nextDate;
};

// The new due value counts from the old one, not from today, so a reminder overdue by several
// periods stays overdue until it is acknowledged that many times. A NULL period counts as 0.
// A next reading beyond the INTEGER column or a date past the year 9999 is refused (OutOfRange)
// rather than stored wrapped or failing half-way.
Acknowledgement acknowledgement(const AlertRow& row);

}  // namespace kt
