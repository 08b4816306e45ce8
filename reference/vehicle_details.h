#pragma once
// The checks of the vehicle details and what saving them does to the oil-change reminder.

#include <QString>

#include <optional>

namespace kt {

// What the details window holds when OK is pressed.
struct CarFormInput {
    QString distanceMargin;   // typed text
    int monthMargin = 0;
    bool checkDistance = false;
    QString distancePeriod;   // typed text
    bool checkDate = false;
    int monthPeriod = 0;
};

struct CarFormValues {
    int distanceMargin = 0;
    int monthMargin = 0;
    bool checkDistance = false;
    int distancePeriod = 0;   // meaningful when checkDistance
    bool checkDate = false;
    int monthPeriod = 0;      // meaningful when checkDate
};

// 0 when every value is acceptable (and `values` is filled), else the message of the first
// refused value: 64/65 distance margin, 63 month margin, 66/68 distance period, 67 months.
int checkCarForm(const CarFormInput& input, CarFormValues& values);

// A whole number written in decimal, sign allowed, blanks around ignored.
std::optional<int> parseWholeNumber(const QString& text);

// The stored oil-change reminder of a vehicle.
struct OilChangeAlert {
    int key = 0;
    int kind = 0;
    std::optional<int> freqDistance;
    std::optional<int> freqMonths;
};

// What saving does to the oil-change reminder.
struct OilChangePlan {
    enum class Action { Nothing, Delete, Update, Insert };
    Action action = Action::Nothing;
    int key = 0;   // the stored reminder that Delete and Update change
    int kind = 0;
    std::optional<int> freqDistance;
    std::optional<int> freqMonths;
};

// Neither box ticked removes a stored reminder; otherwise the reminder gets kind 30 + 1
// (distance) + 2 (date), and a period whose box is not ticked keeps its stored value.
OilChangePlan planOilChange(const std::optional<OilChangeAlert>& stored, const CarFormValues& values);

// The margins the window shows: an unset distance margin shows "1000", a month margin of 0
// shows 2.
QString shownDistanceMargin(std::optional<int> stored);
int shownMonthMargin(std::optional<int> stored);

}  // namespace kt
