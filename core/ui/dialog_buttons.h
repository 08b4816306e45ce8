#pragma once
// The OK, Cancel and Help buttons most windows end with.

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace kt {

struct DialogButtons {
    QPushButton* ok = nullptr;      // "LMDShapeButton1"
    QPushButton* cancel = nullptr;  // "LMDShapeButton2"
    QPushButton* help = nullptr;    // "LMDShapeButton3"
    QHBoxLayout* row = nullptr;     // the three, right-aligned
};

// None of them is a default button: Enter is the window's own OK (window conventions).
DialogButtons makeDialogButtons(QWidget* window, bool english);

}  // namespace kt
