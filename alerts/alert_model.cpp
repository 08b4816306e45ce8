#include "alerts/alert_model.h"

#include "core/default_names.h"

namespace kt {

QDate shiftMonths(QDate date, int months)
{
    // QDate clamps a missing day to the month's last day, which is the rule wanted here.
    return date.addMonths(months);
}

bool isOilChangeLabel(const QString& name)
{
    return name == oilChangeLabel(false) || name == oilChangeLabel(true);
}

}  // namespace kt
