#pragma once
// The expense editing window: the expense named by the current record key, rewritten on OK.

#include "entries/ui/expense_dialog.h"

namespace kt {

class TForm_zoom_depense : public ExpenseDialog {
    Q_OBJECT
public:
    explicit TForm_zoom_depense(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace kt
