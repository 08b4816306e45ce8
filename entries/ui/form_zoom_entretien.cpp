/*
 * The maintenance dialog opened in editing mode, under the object name Form_zoom_entretien.
 */
#include "entries/ui/form_zoom_entretien.h"

namespace kt {

TForm_zoom_entretien::TForm_zoom_entretien(AppContext& ctx, QWidget* parent)
    : MaintenanceDialog(ctx, Mode::Editing, parent)
{
    setObjectName(QStringLiteral("Form_zoom_entretien"));
}

}  // namespace kt
