#pragma once
// Opens the charts window from its module; when the module cannot be opened, a message says
// why.

class QWidget;

namespace kt {

struct AppContext;

void openChartsWindow(AppContext& ctx, QWidget* parent);

}  // namespace kt
