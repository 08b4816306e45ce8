/*
 * Turns the typed contents of the vehicle details window into checked numbers and decides what
 * saving does to the stored oil-change reminder. checkCarForm runs first and fills CarFormValues
 * only on success, and planOilChange then combines those values with the stored reminder.
 */
#include "reference/vehicle_details.h"

#include "alerts/alert_model.h"

namespace kt {

std::optional<int> parseWholeNumber(const QString& text)
{
    bool ok = false;
    // Base 10 on the trimmed text: " 42 " gives 42 and "-3" gives -3, while "4.5", "12abc" or a
    // number beyond int range leave ok false and give nullopt.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// The first refused value returns its message at once and leaves values untouched, so callers read
// values only after a 0.
int checkCarForm(const CarFormInput& input, CarFormValues& values)
{
    if (input.distanceMargin.trimmed().isEmpty())
        return 64;
    const auto distanceMargin = parseWholeNumber(input.distanceMargin);
    if (!distanceMargin)
        return 65;
    if (input.monthMargin <= 0)
        return 63;
    // The distance period is read only when its box is ticked; otherwise its text is ignored and
    // the value becomes 0.
    std::optional<int> distancePeriod;
    if (input.checkDistance) {
        if (input.distancePeriod.trimmed().isEmpty())
            return 66;
        distancePeriod = parseWholeNumber(input.distancePeriod);
        if (!distancePeriod)
            return 68;
    }
    if (input.checkDate && input.monthPeriod <= 0)
        return 67;

    values.distanceMargin = *distanceMargin;
    values.monthMargin = input.monthMargin;
    values.checkDistance = input.checkDistance;
    values.distancePeriod = distancePeriod.value_or(0);
    values.checkDate = input.checkDate;
    values.monthPeriod = input.checkDate ? input.monthPeriod : 0;
    return 0;
}

OilChangePlan planOilChange(const std::optional<OilChangeAlert>& stored, const CarFormValues& values)
{
    using Action = OilChangePlan::Action;
    OilChangePlan plan;
    if (stored)
        plan.key = stored->key;
    if (!values.checkDistance && !values.checkDate) {
        plan.action = stored ? Action::Delete : Action::Nothing;
        return plan;
    }
    plan.action = stored ? Action::Update : Action::Insert;
    plan.kind = oilChangeKind(values.checkDistance, values.checkDate);
    // Starting from the stored periods keeps an unticked box's old period: stored 5000 and 6, with
    // only the date ticked at 12, gives 5000 and 12.
    if (stored) {
        plan.freqDistance = stored->freqDistance;
        plan.freqMonths = stored->freqMonths;
    }
    if (values.checkDistance)
        plan.freqDistance = values.distancePeriod;
    if (values.checkDate)
        plan.freqMonths = values.monthPeriod;
    return plan;
}

QString shownDistanceMargin(std::optional<int> stored)
{
    return stored ? QString::number(*stored) : QStringLiteral("1000");
}

int shownMonthMargin(std::optional<int> stored)
{
    const int months = stored.value_or(0);
    return months == 0 ? 2 : months;
}

}  // namespace kt
