/*
 * Turns a list mode, a subject filter and a language into the printed list's title and column
 * labels, names the four data columns the report reads, and maps each listed reminder to one
 * printed row. The title joins the mode's heading to the filter's word in parentheses. Rows keep
 * the order of the list they are given.
 */
#include "alerts/alert_print.h"

namespace kt {

AlertPrintParameters alertPrintParameters(AlertMode mode, AlertSubjectFilter filter, bool english)
{
    // Any mode other than All gets the imminent, or active, heading.
    const bool all = mode == AlertMode::All;
    QString subjects;
    AlertPrintParameters p;
    switch (filter) {
    case AlertSubjectFilter::All:
        subjects = english ? QStringLiteral("All") : QStringLiteral("Toutes");
        p.label1 = english ? QStringLiteral("Vehicle/Driver") : QStringLiteral("Véhic./Chauf.");
        break;
    case AlertSubjectFilter::Vehicles:
        subjects = english ? QStringLiteral("Vehicles") : QStringLiteral("Véhicules");
        p.label1 = english ? QStringLiteral("Vehicle") : QStringLiteral("Véhicule");
        break;
    case AlertSubjectFilter::Drivers:
        subjects = english ? QStringLiteral("Drivers") : QStringLiteral("Chauffeurs");
        p.label1 = english ? QStringLiteral("Driver") : QStringLiteral("Chauffeur");
        break;
    }
    QString title;
    if (english)
        title = all ? QStringLiteral("List of reminders") : QStringLiteral("List of active reminders");
    else
        title = all ? QStringLiteral("Liste des alertes") : QStringLiteral("Liste des alertes imminentes");
    // For example, English, mode Imminent and filter Vehicles give "List of active reminders
    // (Vehicles)".
    p.title = title + QStringLiteral(" (") + subjects + QLatin1Char(')');
    p.label2 = english ? QStringLiteral("Reminder") : QStringLiteral("Alerte");
    p.label3 = english ? QStringLiteral("Comments") : QStringLiteral("Commentaires");
    return p;
}

QList<AlertPrintColumn> alertPrintColumns()
{
    // This order has to match the fields of AlertPrintRow and the four writes in
    // AlertListConnection::getRow.
    return {{QStringLiteral("FieldName"), 30},
            {QStringLiteral("Vehicule"), 30},
            {QStringLiteral("Entretien"), 80},
            {QStringLiteral("Comments"), 200}};
}

QList<AlertPrintRow> alertPrintRows(const QList<ListedAlert>& listed, bool english, DistanceUnit unit)
{
    QList<AlertPrintRow> rows;
    rows.reserve(listed.size());
    for (const ListedAlert& alert : listed)
        rows << AlertPrintRow{QStringLiteral("-"), alert.row.subject.value_or(QString()),
                              displayedName(alert.row, english), statusText(alert.status, english, unit)};
    return rows;
}

}  // namespace kt
