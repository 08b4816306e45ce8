#pragma once
// The real windows and checks behind the main window's hooks.

#include "app/menu_hooks.h"

class QWidget;

namespace kt {

struct AppContext;

MenuHooks programHooks(AppContext& ctx, QWidget* parent);

}  // namespace kt
