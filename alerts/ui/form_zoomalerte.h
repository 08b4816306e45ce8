#pragma once
// The reminder detail window: the reminder of the current alert key, its name and its due
// rule changed in place; its subject stays.

#include "alerts/ui/alert_editor.h"

namespace kt {

class TForm_zoomalerte : public AlertEditor {
    Q_OBJECT
public:
    explicit TForm_zoomalerte(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the stored reminder; a key that finds none leaves the fields as designed.
    void affiche();
    void LMDShapeButton1Click() override;

private:
    int m_key = 0;
    int m_kind = 0;  // the stored kind: 50 and above stays a driver reminder
};

}  // namespace kt
