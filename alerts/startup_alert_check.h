#pragma once
// The reminder check the main window runs when it is shown.

#include <QDate>

namespace kt {

class TDataModule1;

// True when at least one reminder is overdue or inside its warning margin today.
bool startupAlertCheck(TDataModule1& db, QDate today);

}  // namespace kt
