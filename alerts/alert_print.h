#pragma once
// What the printed reminder list shows: its title and column labels, its data columns and
// one row per listed line.

#include "alerts/alert_evaluation.h"
#include "alerts/alert_repository.h"

#include <QList>
#include <QString>

namespace kt {

// The report the list prints through, and its parameters.
inline constexpr const char* kAlertReportName = "Report_alerte";

struct AlertPrintParameters {
    QString title;    // "imp_titre"
    QString label1;   // the subject column
    QString label2;   // the reminder name
    QString label3;   // the status
};

AlertPrintParameters alertPrintParameters(AlertMode mode, AlertSubjectFilter filter, bool english);

// A data column the report reads: name (also its full name and description) and width.
struct AlertPrintColumn {
    QString name;
    int width = 0;
};

// "FieldName", then "Vehicule", "Entretien" and "Comments".
QList<AlertPrintColumn> alertPrintColumns();

// One printed row, in the columns' order.
struct AlertPrintRow {
    QString fieldName;  // always "-"
    QString vehicle;
    QString name;
    QString status;

    friend bool operator==(const AlertPrintRow&, const AlertPrintRow&) = default;
};

// One row per listed reminder: its subject, its listed name and its status text, the three
// parts of its list line (taken from the reminder itself, so a "|" inside a name cannot shift
// the columns).
QList<AlertPrintRow> alertPrintRows(const QList<ListedAlert>& listed, bool english, DistanceUnit unit);

}  // namespace kt
