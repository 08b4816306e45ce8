#pragma once
// What the page frame of every printout shows, from the program's context: today's date in
// the short date format, the program's picture, the vendor's web site of the settings (none
// by default), and the regional formats the fields are printed in.

#include "platform/report/report.h"

namespace kt {

struct AppContext;

report::RenderOptions reportOptions(const AppContext& ctx);

}  // namespace kt
