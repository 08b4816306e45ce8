#pragma once
// The maintenance editing window: the maintenance named by the current record key, rewritten on OK.

#include "entries/ui/maintenance_dialog.h"

namespace kt {

class TForm_zoom_entretien : public MaintenanceDialog {
    Q_OBJECT
public:
    explicit TForm_zoom_entretien(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace kt
