#pragma once
// Refusals of the reminder windows that the message catalogue has no number for.

#include <QString>

namespace kt {

// A distance period typed beyond what the logbook stores.
QString distancePeriodTooLargeMessage(bool english);
// An odometer reading typed beyond what the logbook stores.
QString readingTooLargeMessage(bool english);
// Acknowledging would move the reminder past the largest reading or the last storable date.
QString acknowledgeOutOfRangeMessage(bool english);

}  // namespace kt
