/*
 * Finds the charts entry point once, either linked in or from the module file, and calls its
 * window function; a failed lookup shows its error instead.
 */
#include "stats/ui/charts_window.h"

#include "core/app_context.h"
#include "platform/system/program_module.h"
#include "stats/ui/charts_module.h"

// Defined when the charts code is linked into the executable (the tests); otherwise the
// module is opened.
extern "C" __attribute__((weak)) const kt::ChartsModule* kilotrak_charts();

namespace kt {

void openChartsWindow(AppContext& ctx, QWidget* parent)
{
    // Static, so the module is resolved once per run; a failed open is kept and never retried.
    static const ProgramModule module = [] {
        if (kilotrak_charts)
            return ProgramModule{reinterpret_cast<void*>(&kilotrak_charts), {}};
        return openProgramModule(QStringLiteral(KILOTRAK_CHARTS_MODULE), "kilotrak_charts");
    }();
    if (!module.entry) {
        ctx.prompts.message(ctx.tr2(QStringLiteral("La fenêtre des courbes n'a pas pu être ouverte : %1"),
                                    QStringLiteral("The charts window could not be opened: %1"))
                                .arg(module.error));
        return;
    }
    // The entry is cast back to the entry point's own type before the call.
    reinterpret_cast<decltype(&kilotrak_charts)>(module.entry)()->showChartsWindow(ctx, parent);
}

}  // namespace kt
