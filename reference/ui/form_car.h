#pragma once
// The vehicle details window: registration, usual driver, comments, the warning margins of
// the vehicle's reminders and its oil-change reminder. Shows the session's name under edit.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace kt {

struct AppContext;

class TForm_car : public QDialog {
    Q_OBJECT
public:
    explicit TForm_car(AppContext& ctx, QWidget* parent = nullptr);

    // OK: checks the margins and periods, saves the vehicle and its oil-change reminder, closes.
    void LMDShapeButton1Click();

    QLabel* Label_vehicule = nullptr;
    QLineEdit* Immatriculation = nullptr;
    QPlainTextEdit* commentaires = nullptr;
    QComboBox* liste_chauffeur = nullptr;
    QGroupBox* GroupBox_alerte = nullptr;
    QLineEdit* alerte_kilo = nullptr;
    QSpinBox* alerte_mois = nullptr;
    QGroupBox* GroupBox_vidange = nullptr;
    QCheckBox* Controle_kilo = nullptr;
    QLineEdit* rythme_kilo = nullptr;
    QCheckBox* Controle_mois = nullptr;
    QSpinBox* rythme_mois = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Cancel
    QPushButton* LMDShapeButton3 = nullptr;  // Help

private:
    void buildLayout();
    void loadVehicle();

    AppContext& m_ctx;
    QString m_name;
};

}  // namespace kt
