#pragma once
// The maintenance entry window: a new maintenance operation, written when OK accepts it.

#include "entries/ui/maintenance_dialog.h"

namespace kt {

class TForm_entretien : public MaintenanceDialog {
    Q_OBJECT
public:
    explicit TForm_entretien(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace kt
