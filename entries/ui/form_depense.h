#pragma once
// The expense entry window: a new expense, written when OK accepts it.

#include "entries/ui/expense_dialog.h"

namespace kt {

class TForm_depense : public ExpenseDialog {
    Q_OBJECT
public:
    explicit TForm_depense(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace kt
