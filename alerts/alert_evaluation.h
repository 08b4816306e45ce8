#pragma once
// Whether a reminder is overdue, upcoming or not shown, and the text that says so.
// Pure: the logbook figures, the margins, today and the units come in as values.

#include "alerts/alert_model.h"
#include "core/unit_labels.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace kt {

// Warning margins of a vehicle (ALERTE_KILO, ALERTE_MOIS); NULL counts as 0, and so does a
// vehicle that does not exist.
struct VehicleMargins {
    int distance = 0;
    int months = 0;
};

// Driver reminders warn this many months ahead, whatever the vehicles say.
inline constexpr int kDriverMarginMonths = 2;

// What the logbook says about one vehicle.
struct VehicleFigures {
    qint64 highestReading = 0;             // M: over every record kind
    QDate firstRecordDate = noDate();      // the earliest record
    QDate lastMaintenanceDate = noDate();  // B: latest maintenance record
    qint64 lastMaintenanceReading = 0;     // L: highest maintenance reading
};

// Margins per vehicle name (exact) and figures per vehicle (the subject trimmed), as read
// once for a whole list.
struct LogbookFigures {
    QHash<QString, VehicleMargins> margins;
    QHash<QString, VehicleFigures> figures;

    VehicleMargins marginsFor(const QString& subject) const { return margins.value(subject); }
    VehicleFigures figuresFor(const QString& subject) const;
};

// The key figures are filed under: the name without trailing blanks, which the database
// ignores when it compares names.
QString figuresKey(const QString& subject);

enum class AlertMode {
    Imminent,  // overdue reminders and those inside the warning margin
    All,       // every reminder that can be evaluated
};

enum class AlertState {
    Overdue,
    Upcoming,
    // All mode only: a vehicle reminder the evaluation gives nothing for, whose vehicle is gone.
    // It is still listed so that the user can see and delete it.
    VehicleMissing,
};

struct AlertStatus {
    AlertState state = AlertState::Upcoming;
    bool isDate = false;
    qint64 distance = 0;  // how far past or before the due reading
    QDate date;           // the due date

    friend bool operator==(const AlertStatus&, const AlertStatus&) = default;
};

// The status of one reminder, or nothing when it is not listed.
std::optional<AlertStatus> evaluateAlert(const AlertRow& row, AlertMode mode, const VehicleMargins& margins,
                                         const VehicleFigures& figures, QDate today);

// The start-up check's rule for one row: overdue or inside the warning margin. Unlike the list,
// it looks at driver reminders of kinds 51 and 52 only, and tries both halves of a kind 33
// oil-change reminder on their own whenever their period is set.
bool isDueAtStartup(const AlertRow& row, const VehicleMargins& margins, const VehicleFigures& figures,
                    QDate today);

// "depuis 120 Kms", "le 15/03/2026", "due at 120 Miles", "due by 3/15/2026", ...
// Dates in the program's short date: the default locale's, with a four-digit year.
// A reminder whose vehicle is gone reads "véhicule introuvable" / "vehicle not found".
QString statusText(const AlertStatus& status, bool english, DistanceUnit unit);

// The name a reminder is listed under: the oil-change label of the current language for the
// oil-change kinds, whatever the row holds; NOM otherwise.
QString displayedName(const AlertRow& row, bool english);

// VEHICULE|name|status, the three columns of the reminder list.
QString alertLine(const AlertRow& row, const AlertStatus& status, bool english, DistanceUnit unit);

}  // namespace kt
