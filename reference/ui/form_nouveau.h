#pragma once
// The vehicle-name window: names the first vehicle, or renames one (the name under edit).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kt {

struct AppContext;

class TForm_nouveau : public QDialog {
    Q_OBJECT
public:
    enum class Mode { NewVehicle, Rename };

    // In rename mode the vehicle renamed is the session's name under edit.
    TForm_nouveau(AppContext& ctx, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }

    // OK: checks the name, then creates or renames the vehicle and closes.
    void LMDShapeButton1Click();

    QLabel* Label1 = nullptr;
    QLineEdit* nom_vehicule = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Cancel
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    AppContext& m_ctx;
    Mode m_mode;
    QString m_oldName;
};

}  // namespace kt
