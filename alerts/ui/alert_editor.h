#pragma once
// The layout both reminder editors share: the name, the odometer or date choice, and the
// fields of each that show for a recurring or a one-time reminder.

#include "alerts/alert_form.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kt {

struct AppContext;
class DateField;
class RadioGroup;

class AlertEditor : public QDialog {
    Q_OBJECT
public:
    // Odometer chosen: recurring again, the date choice cleared; and the other way round.
    void choix_kiloClick();
    void choix_dateClick();
    // A recurring or one-time item chosen: its fields show and the first takes the focus.
    void kilo_rythmeClick();
    void date_rythmeClick();
    // Checks, then saves and closes; a refusal leaves everything as it was.
    virtual void LMDShapeButton1Click() = 0;

    RadioGroup* type_alerte = nullptr;       // new reminder only
    QComboBox* liste_vehicule = nullptr;     // new reminder only
    QLineEdit* vehicule = nullptr;           // detail window only
    QLabel* Label_vehicule = nullptr;
    QLineEdit* entretien = nullptr;
    QRadioButton* choix_kilo = nullptr;
    RadioGroup* kilo_rythme = nullptr;
    QLineEdit* kilo_rythme_km = nullptr;
    QLineEdit* kilo_debut = nullptr;
    QLineEdit* kilo_le_km = nullptr;
    QRadioButton* choix_date = nullptr;
    RadioGroup* date_rythme = nullptr;
    QSpinBox* date_rythme_mois = nullptr;
    DateField* date_debut = nullptr;
    DateField* date_le_mois = nullptr;
    QPushButton* LMDShapeButton1 = nullptr;  // OK
    QPushButton* LMDShapeButton2 = nullptr;  // Cancel
    QPushButton* LMDShapeButton3 = nullptr;  // Help

protected:
    enum class Kind { NewAlert, Detail };
    // The new reminder chooses its subject (type_alerte, liste_vehicule); the detail window
    // shows it (vehicule).
    AlertEditor(AppContext& ctx, Kind kind, QWidget* parent);

    // Scales the window and binds its keys, once the subclass has filled it.
    void finishWindow();

    // Label, hints and the odometer part for a vehicle or a driver subject.
    void setDriverMode(bool driver);
    bool driverMode() const { return m_driver; }

    // The choices and fields as a form (subject and isNew left to the subclass).
    AlertForm readForm() const;
    void showForm(const AlertForm& form);

    // The checks of OK; false (and the message shown) when the form is refused or the
    // database could not be asked.
    bool checkForm(const AlertForm& form, int exceptKey);

    AppContext& m_ctx;

private:
    int helpContext() const { return m_kind == Kind::NewAlert ? 31 : 28; }
    void buildOdometerGroup();
    void buildDateGroup();
    void updateVisibility();

    Kind m_kind;
    bool m_driver = false;
    QLabel* m_distanceUnit = nullptr;
    QLabel* m_startReadingLabel = nullptr;
    QLabel* m_monthLabel = nullptr;
    QLabel* m_startDateLabel = nullptr;
};

}  // namespace kt
