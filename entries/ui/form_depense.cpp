/*
 * The expense dialog opened in entry mode, under the object name Form_depense.
 */
#include "entries/ui/form_depense.h"

namespace kt {

TForm_depense::TForm_depense(AppContext& ctx, QWidget* parent) : ExpenseDialog(ctx, Mode::Entry, parent)
{
    setObjectName(QStringLiteral("Form_depense"));
}

}  // namespace kt
