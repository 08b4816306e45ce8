#pragma once
// The decisions the main window takes each time it is shown, apart from any window.

#include <QDate>

#include <functional>

namespace kt {

class TDataModule1;

// The update check is due when it is turned on and more than six whole days lie between the
// last check and today, counted either way (a last check in the future counts too). A last
// check that was never recorded makes it due.
bool updateCheckDue(bool checkOn, QDate lastCheck, QDate today);

// The alert list opens at start when the check is turned on and the alert check finds
// something due; the check itself is not run when turned off.
bool alertCheckDue(bool checkAllOn, const std::function<bool()>& alertsDue);

// True when VEHICULES holds at least one row.
bool anyVehicleExists(TDataModule1& db);

}  // namespace kt
