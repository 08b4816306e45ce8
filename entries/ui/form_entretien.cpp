/*
 * The maintenance dialog opened in entry mode, under the object name Form_entretien.
 */
#include "entries/ui/form_entretien.h"

namespace kt {

TForm_entretien::TForm_entretien(AppContext& ctx, QWidget* parent) : MaintenanceDialog(ctx, Mode::Entry, parent)
{
    setObjectName(QStringLiteral("Form_entretien"));
}

}  // namespace kt
