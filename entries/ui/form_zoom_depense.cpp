/*
 * The expense dialog opened in editing mode, under the object name Form_zoom_depense.
 */
#include "entries/ui/form_zoom_depense.h"

namespace kt {

TForm_zoom_depense::TForm_zoom_depense(AppContext& ctx, QWidget* parent) : ExpenseDialog(ctx, Mode::Editing, parent)
{
    setObjectName(QStringLiteral("Form_zoom_depense"));
}

}  // namespace kt
