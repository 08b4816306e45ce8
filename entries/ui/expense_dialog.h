#pragma once
// The expense window as the entry and editing windows share it: the expense category.

#include "entries/ui/simple_entry_dialog.h"

namespace kt {

class ExpenseDialog : public SimpleEntryDialog {
    Q_OBJECT
protected:
    ExpenseDialog(AppContext& ctx, Mode mode, QWidget* parent);

    void fillOwnLists() override;
    void showOwn(const EntryRow& row) override;
    void collectOwn(EntryRow& row) override;

    QComboBox* liste_depense;

private:
    // The fields in their order, with the texts of the current language.
    void layOut();
};

}  // namespace kt
