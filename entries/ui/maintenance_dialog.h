#pragma once
// The maintenance window as the entry and editing windows share it: the oil change with its
// oil kind, and the three filter boxes.

#include "entries/ui/simple_entry_dialog.h"

class QCheckBox;

namespace kt {

class RadioGroup;

class MaintenanceDialog : public SimpleEntryDialog {
    Q_OBJECT
public:
    // Each click on the oil change box enables the oil kind group when the box is ticked.
    void vidangeClick();

protected:
    MaintenanceDialog(AppContext& ctx, Mode mode, QWidget* parent);

    void showOwn(const EntryRow& row) override;
    void collectOwn(EntryRow& row) override;

    QCheckBox* vidange;
    RadioGroup* type_huile;
    QCheckBox* filtre_huile;
    QCheckBox* filtre_air;
    QCheckBox* filtre_gasoil;

private:
    // The fields in their order, with the texts of the current language.
    void layOut();
};

}  // namespace kt
