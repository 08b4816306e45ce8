#pragma once
// The real windows and checks behind the main window's hooks.

#include "app/menu_hooks.h"

class QWidget;

namespace kt {

struct AppContext;

MenuHooks programHooks(AppContext& ctx, QWidget* parent);

// Opens the update window; once it has started the updater, asks the program to end at once
// (no close query: the updater takes over) and returns true.
bool runUpdateWindow(AppContext& ctx, QWidget* parent);

}  // namespace kt
