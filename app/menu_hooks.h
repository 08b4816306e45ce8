#pragma once
// What the main window hands to other subsystems at start, at a language switch and at
// close. Each hook may stay empty: an empty check finds nothing due, an empty window opener
// opens nothing (and ends nothing).

#include <functional>

namespace kt {

struct MenuHooks {
    std::function<bool()> alertsDue;           // true when an alert is overdue or imminent
    std::function<void()> openAlertList;       // the alert list, modal
    std::function<bool()> openUpdate;          // the update window, modal; true when the program
                                               // ends because the updater runs
    std::function<void()> firstVehiclePrompt;  // the vehicle-name window in new-vehicle mode
    std::function<void()> autoBackup;          // the automatic backup at close
    std::function<void(bool english)> languageApplied;  // the texts were set in this language
};

}  // namespace kt
