/*
 * Exports the entry point: a static table whose one function runs the charts window modally on its
 * own stack.
 */
#include "stats/ui/charts_module.h"

#include "stats/ui/form_courbe.h"

const kt::ChartsModule* kilotrak_charts()
{
    static const kt::ChartsModule module{[](kt::AppContext& ctx, QWidget* parent) {
        kt::TForm_courbe window(ctx, parent);
        window.exec();
    }};
    return &module;
}
