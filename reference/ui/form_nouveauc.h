#pragma once
// The driver-name window: renames the driver under edit (the session's name under edit).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kt {

struct AppContext;

class TForm_nouveauc : public QDialog {
    Q_OBJECT
public:
    explicit TForm_nouveauc(AppContext& ctx, QWidget* parent = nullptr);

    // OK: checks the name, renames the driver in the vehicles and the logbook, closes.
    void LMDShapeButton1Click();

    QLabel* Label1 = nullptr;
    QLineEdit* nom_chauffeur = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Cancel
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    AppContext& m_ctx;
    QString m_oldName;
};

}  // namespace kt
