/*
 * Turns a reminder row, its vehicle's logbook figures and margins, and today into an overdue or
 * upcoming status, or into nothing when the row is not listed. evaluateAlert dispatches on the
 * kind. Odometer and date reminders compare their stored due value. Oil-change kinds derive the
 * due value from the last maintenance, or from the first record. isDueAtStartup reuses the same
 * parts in Imminent mode with its own kind rules. statusText, displayedName and alertLine format a
 * status into the list's three columns.
 */
#include "alerts/alert_evaluation.h"

#include "core/default_names.h"
#include "core/regional_format.h"

#include <QLocale>

namespace kt {

namespace {

// Distance statuses carry how far past or before the due reading; date statuses carry the due date
// and a distance of zero.
AlertStatus overdueBy(qint64 distance) { return {AlertState::Overdue, false, distance, {}}; }
AlertStatus upcomingIn(qint64 distance) { return {AlertState::Upcoming, false, distance, {}}; }
AlertStatus overdueSince(QDate date) { return {AlertState::Overdue, true, 0, date}; }
AlertStatus upcomingOn(QDate date) { return {AlertState::Upcoming, true, 0, date}; }

// A reading due at `due` against the highest reading reached.
std::optional<AlertStatus> readingPart(qint64 due, qint64 reached, int margin, AlertMode mode)
{
    // For example, due 120000 and reached 120150 gives overdue by 150; equal readings are not
    // overdue and fall through as upcoming in 0.
    if (reached > due)
        return overdueBy(reached - due);
    // In Imminent mode, with margin 500 and due 120000, a reading of 119600 is inside the margin
    // (119500 < 119600) and is upcoming in 400; 119500 itself is not listed.
    if (mode == AlertMode::Imminent && !(due - margin < reached))
        return std::nullopt;
    return upcomingIn(due - reached);
}

// A date due on `due`; the due day itself is already overdue.
std::optional<AlertStatus> datePart(QDate due, QDate today, int marginMonths, AlertMode mode)
{
    // Here today equal to the due date is overdue, unlike oilDatePart.
    if (today >= due)
        return overdueSince(due);
    // With margin 2, a date due on the 15th is listed from the day after the 15th two months
    // earlier.
    if (mode == AlertMode::Imminent && !(today > shiftMonths(due, -marginMonths)))
        return std::nullopt;
    return upcomingOn(due);
}

std::optional<AlertStatus> oilDistancePart(const AlertRow& row, const VehicleMargins& margins,
                                           const VehicleFigures& figures, AlertMode mode)
{
    if (!row.freqDistance)
        return std::nullopt;
    // The due reading is the last maintenance reading plus the period, for example 80000 + 10000 =
    // 90000, compared against the highest reading.
    const qint64 due = figures.lastMaintenanceReading + *row.freqDistance;
    return readingPart(due, figures.highestReading, margins.distance, mode);
}

// Counts from the last maintenance, or from the first record when none was recorded; a
// vehicle without any record, or whose records carry no date, has nothing to count from
// (rather than a due date in 1900).
std::optional<AlertStatus> oilDatePart(const AlertRow& row, const VehicleMargins& margins,
                                       const VehicleFigures& figures, QDate today, AlertMode mode)
{
    // A highest reading of 0 is read as a vehicle without any record.
    if (figures.highestReading == 0 || !row.freqMonths)
        return std::nullopt;
    // The last maintenance date is the base when there is one; otherwise the first record's date
    // is.
    const QDate base =
        figures.lastMaintenanceDate == noDate() ? figures.firstRecordDate : figures.lastMaintenanceDate;
    if (base == noDate() || !base.isValid())
        return std::nullopt;
    const QDate due = shiftMonths(base, *row.freqMonths);
    if (today > due)  // the due day itself is still upcoming here
        return overdueSince(due);
    // The margin window opens freqMonths minus the margin months after the base: with period 12
    // and margin 1, the reminder is listed after 11 months.
    if (mode == AlertMode::Imminent && !(today > shiftMonths(base, *row.freqMonths - margins.months)))
        return std::nullopt;
    return upcomingOn(due);
}

}  // namespace

QString figuresKey(const QString& subject)
{
    // Only spaces are stripped, and only at the end: "Van  " gives "Van", while leading blanks
    // stay.
    qsizetype end = subject.size();
    while (end > 0 && subject.at(end - 1) == QLatin1Char(' '))
        --end;
    return subject.left(end);
}

VehicleFigures LogbookFigures::figuresFor(const QString& subject) const
{
    // trimmed() also drops leading and other whitespace before figuresKey strips trailing spaces.
    return figures.value(figuresKey(subject.trimmed()));
}

std::optional<AlertStatus> evaluateAlert(const AlertRow& row, AlertMode mode, const VehicleMargins& margins,
                                         const VehicleFigures& figures, QDate today)
{
    // A row that complete() rejects gets no status.
    if (!row.complete())
        return std::nullopt;
    const int kind = *row.kind;
    switch (kind) {
    case kindValue(AlertKind::OdometerRecurring):
    case kindValue(AlertKind::OdometerOnce):
        if (!row.nextReading)
            return std::nullopt;
        return readingPart(*row.nextReading, figures.highestReading, margins.distance, mode);
    case kindValue(AlertKind::DateRecurring):
    case kindValue(AlertKind::DateOnce):
        if (!row.nextDate)
            return std::nullopt;
        return datePart(*row.nextDate, today, margins.months, mode);
    case kindValue(AlertKind::OilChangeDistance):
        return oilDistancePart(row, margins, figures, mode);
    case kindValue(AlertKind::OilChangeDate):
        return oilDatePart(row, margins, figures, today, mode);
    case kindValue(AlertKind::OilChangeBoth):
        // Both periods must be set. The distance half is tried first, and when it gives a status,
        // the date half is not looked at.
        if (!row.freqMonths || !row.freqDistance)
            return std::nullopt;
        if (auto distance = oilDistancePart(row, margins, figures, mode))
            return distance;
        return oilDatePart(row, margins, figures, today, mode);
    default:
        break;
    }
    // Driver kinds are not in the switch; any kind isDriverKind accepts is read as a date reminder
    // with the fixed driver margin instead of the vehicle's.
    if (isDriverKind(kind)) {
        if (!row.nextDate)
            return std::nullopt;
        return datePart(*row.nextDate, today, kDriverMarginMonths, mode);
    }
    return std::nullopt;
}

bool isDueAtStartup(const AlertRow& row, const VehicleMargins& margins, const VehicleFigures& figures,
                    QDate today)
{
    if (!row.complete())
        return false;
    const int kind = *row.kind;
    // Here each half is tried on its own, whenever its own period is set, and either one being
    // imminent is enough.
    if (kind == kindValue(AlertKind::OilChangeBoth)) {
        return oilDistancePart(row, margins, figures, AlertMode::Imminent).has_value()
               || oilDatePart(row, margins, figures, today, AlertMode::Imminent).has_value();
    }
    // Other kinds isDriverKind accepts are skipped at start-up, though the list would show them.
    if (isDriverKind(kind) && kind != kindValue(AlertKind::DriverRecurring)
        && kind != kindValue(AlertKind::DriverOnce))
        return false;
    return evaluateAlert(row, AlertMode::Imminent, margins, figures, today).has_value();
}

QString statusText(const AlertStatus& status, bool english, DistanceUnit unit)
{
    if (status.state == AlertState::VehicleMissing)
        return english ? QStringLiteral("vehicle not found") : QStringLiteral("véhicule introuvable");
    // Dates use the default QLocale's short form; distances are followed by the unit's label.
    const QString value = status.isDate
                              ? shortDate(QLocale(), status.date)
                              : QString::number(status.distance) + QLatin1Char(' ') + distanceUnitLabel(unit, true);
    if (english)
        return (status.isDate ? QStringLiteral("due by ") : QStringLiteral("due at ")) + value;
    // French wording depends on the state while English does not: 120 overdue reads "depuis 120
    // …", and 120 ahead reads "dans 120 …".
    if (status.state == AlertState::Overdue)
        return (status.isDate ? QStringLiteral("depuis le ") : QStringLiteral("depuis ")) + value;
    return (status.isDate ? QStringLiteral("le ") : QStringLiteral("dans ")) + value;
}

QString displayedName(const AlertRow& row, bool english)
{
    // The oil-change kinds always show the current language's label, whatever NOM holds.
    if (row.kind && isOilChangeKind(*row.kind))
        return oilChangeLabel(english);
    return row.name.value_or(QString());
}

QString alertLine(const AlertRow& row, const AlertStatus& status, bool english, DistanceUnit unit)
{
    return row.subject.value_or(QString()) + QLatin1Char('|') + displayedName(row, english) + QLatin1Char('|')
           + statusText(status, english, unit);
}

}  // namespace kt
