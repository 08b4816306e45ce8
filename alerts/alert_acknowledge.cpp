/*
 * Decides, without touching the database, what acknowledging one reminder row does. The row is
 * deleted, has its due reading or due date moved one period on, opens a maintenance for oil
 * changes, or is left alone. The result carries the new due value for the caller to store.
 */
#include "alerts/alert_acknowledge.h"

#include <limits>

namespace kt {

namespace {

// The database's calendar ends on 31 December 9999.
constexpr int kLastStorableYear = 9999;

}  // namespace

Acknowledgement acknowledgement(const AlertRow& row)
{
    using Action = Acknowledgement::Action;
    Acknowledgement result;
    // A row with no kind gets Nothing.
    if (!row.kind)
        return result;
    switch (*row.kind) {
    case kindValue(AlertKind::OdometerOnce):
    case kindValue(AlertKind::DateOnce):
    case kindValue(AlertKind::DriverOnce):
        result.action = Action::DeleteRow;
        break;
    case kindValue(AlertKind::OdometerRecurring):
        // Without a due reading, the action stays Nothing.
        if (row.nextReading) {
            // For example, due 120000 with period 15000 gives 135000; the sum is in 64 bits, so a
            // value past the 32-bit column is caught before it is stored.
            result.nextReading = *row.nextReading + row.freqDistance.value_or(0);
            const bool fits = result.nextReading >= std::numeric_limits<qint32>::min()
                              && result.nextReading <= std::numeric_limits<qint32>::max();
            result.action = fits ? Action::SetNextReading : Action::OutOfRange;
        }
        break;
    case kindValue(AlertKind::DateRecurring):
    case kindValue(AlertKind::DriverRecurring):
        if (row.nextDate) {
            result.nextDate = shiftMonths(*row.nextDate, row.freqMonths.value_or(0));
            const bool fits = result.nextDate.isValid() && result.nextDate.year() >= 1
                              && result.nextDate.year() <= kLastStorableYear;
            result.action = fits ? Action::SetNextDate : Action::OutOfRange;
        }
        break;
    default:
        if (isOilChangeKind(*row.kind))
            result.action = Action::OpenMaintenance;
        break;
    }
    return result;
}

}  // namespace kt
