#include "alerts/alert_acknowledge.h"

namespace kt {

Acknowledgement acknowledgement(const AlertRow& row)
{
    using Action = Acknowledgement::Action;
    Acknowledgement result;
    if (!row.kind)
        return result;
    switch (*row.kind) {
    case kindValue(AlertKind::OdometerOnce):
    case kindValue(AlertKind::DateOnce):
    case kindValue(AlertKind::DriverOnce):
        result.action = Action::DeleteRow;
        break;
    case kindValue(AlertKind::OdometerRecurring):
        if (row.nextReading) {
            result.action = Action::SetNextReading;
            result.nextReading = *row.nextReading + row.freqDistance.value_or(0);
        }
        break;
    case kindValue(AlertKind::DateRecurring):
    case kindValue(AlertKind::DriverRecurring):
        if (row.nextDate) {
            result.action = Action::SetNextDate;
            result.nextDate = shiftMonths(*row.nextDate, row.freqMonths.value_or(0));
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
