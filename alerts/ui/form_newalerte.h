#pragma once
// The new reminder window: a vehicle or driver reminder, by odometer or by date, recurring
// or one-time, written when OK accepts it.

#include "alerts/ui/alert_editor.h"

namespace kt {

class TForm_newalerte : public AlertEditor {
    Q_OBJECT
public:
    explicit TForm_newalerte(AppContext& ctx, QWidget* parent = nullptr);

    // Vehicle or driver chosen: the subjects of that kind fill the list.
    void type_alerteChange();
    void LMDShapeButton1Click() override;

private:
    void fillSubjects();
};

}  // namespace kt
