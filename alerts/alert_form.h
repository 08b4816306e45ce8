#pragma once
// What the two reminder editors hold, the checks OK runs on it, and the row it stands for.

#include "alerts/alert_model.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace kt {

// The editors' choices and fields when OK is pressed; texts as typed.
struct AlertForm {
    bool isNew = true;            // the new reminder window; false for the detail window
    bool driver = false;          // the subject is a driver
    QString name;                 // entretien
    QString subject;              // the chosen vehicle or driver; empty when none is chosen
    bool byOdometer = true;       // choix_kilo, else choix_date
    bool odometerOnce = false;    // kilo_rythme item 1 ("Au compteur")
    bool dateOnce = false;        // date_rythme item 1 ("Le")
    QString distancePeriod;       // kilo_rythme_km
    QString startReading;         // kilo_debut
    QString dueReading;           // kilo_le_km
    QString months;               // date_rythme_mois
    QDate startDate;              // date_debut
    QDate dueDate;                // date_le_mois
};

// The message a refused form shows: a catalogue id, or (id 0) the text itself.
struct AlertRefusal {
    int messageId = 0;
    QString text;

    friend bool operator==(const AlertRefusal&, const AlertRefusal&) = default;
};

// Whether another reminder already bears the trimmed name for the subject.
using AlertNameTaken = std::function<bool(const QString& name, const QString& subject)>;

// The checks in their order, stopping at the first refusal: name (36), subject (69 or 52, new
// reminder only), one-time reading (56, 55), period then start reading (51, 53, 32, 54), months
// (57, 58, whichever date choice), duplicate (35), reserved oil-change label (34). Numbers too
// large for their INTEGER column are refused beside the zero checks.
std::optional<AlertRefusal> checkAlertForm(const AlertForm& form, bool english, const AlertNameTaken& nameTaken);

// The row a checked form writes, CLE aside: kinds 11, 12, 21, 22 for a vehicle, 51, 52 for a
// driver; the columns another kind does not use are NULL.
AlertRow alertFromForm(const AlertForm& form);

// The detail window's view of a stored reminder: kinds 50 and above are driver reminders.
// Fields a row leaves NULL keep what the form holds.
void showAlertInForm(const AlertRow& row, AlertForm& form);

// The largest value an INTEGER column holds.
inline constexpr qint64 kLargestStoredNumber = 2147483647;

}  // namespace kt
