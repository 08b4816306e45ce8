#include "core/startup_checks.h"

#include "core/database.h"

#include <cstdlib>

namespace kt {

bool updateCheckDue(bool checkOn, QDate lastCheck, QDate today)
{
    if (!checkOn)
        return false;
    if (!lastCheck.isValid())
        return true;
    return std::llabs(lastCheck.daysTo(today)) > 6;
}

bool alertCheckDue(bool checkAllOn, const std::function<bool()>& alertsDue)
{
    return checkAllOn && alertsDue && alertsDue();
}

bool anyVehicleExists(TDataModule1& db)
{
    // FIRST 1 stops at the first row instead of counting a whole table.
    return db.scalar(QStringLiteral("SELECT FIRST 1 CLE FROM VEHICULES")).isValid();
}

}  // namespace kt
