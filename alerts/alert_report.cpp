/*
 * Feeds the printed reminder list to the report engine. A run of Report_alerte receives its title
 * and labels as parameters. It owns an AlertListConnection under the name
 * RvCustomConnectionAlertes, which gives the report one row per listed reminder.
 * buildAlertListReport reads the reminders first, then alertListReport assembles the run. An empty
 * list gives no run.
 */
#include "alerts/alert_report.h"

namespace kt {

QList<report::Column> AlertListConnection::columns()
{
    // The default columns come first. A print column named like the first default column is
    // skipped so that it is not declared twice.
    QList<report::Column> columns = defaultColumns();
    for (const AlertPrintColumn& c : alertPrintColumns())
        if (c.name != columns.front().name)
            columns << report::Column{c.name, report::FieldType::String, c.width, c.name, c.name};
    return columns;
}

void AlertListConnection::getRow(report::RowWriter& row)
{
    // Writes the strings in alertPrintColumns' order. A column added there needs its write here.
    const AlertPrintRow& r = m_rows[m_index];
    row.writeString(r.fieldName);
    row.writeString(r.vehicle);
    row.writeString(r.name);
    row.writeString(r.status);
}

void setAlertListParams(report::ReportParams& params, AlertMode mode, AlertSubjectFilter filter, bool english)
{
    const AlertPrintParameters p = alertPrintParameters(mode, filter, english);
    params.set(QStringLiteral("imp_titre"), p.title);
    params.set(QStringLiteral("label1"), p.label1);
    params.set(QStringLiteral("label2"), p.label2);
    params.set(QStringLiteral("label3"), p.label3);
}

std::unique_ptr<report::ReportRun> alertListReport(const QList<ListedAlert>& listed, const AlertListSetup& setup,
                                                   const report::RenderOptions& options)
{
    if (listed.isEmpty())
        return nullptr;
    auto run = report::ReportRun::create(QLatin1String(kAlertReportName), options);
    // A run that cannot be created also yields nullptr, so the caller cannot tell it apart from an
    // empty list.
    if (!run)
        return nullptr;
    setAlertListParams(run->params(), setup.mode, setup.filter, setup.english);
    run->own(QStringLiteral("RvCustomConnectionAlertes"),
             std::make_unique<AlertListConnection>(alertPrintRows(listed, setup.english, setup.distance)));
    return run;
}

std::unique_ptr<report::ReportRun> buildAlertListReport(TDataModule1& db, const AlertListSetup& setup,
                                                        const report::RenderOptions& options)
{
    return alertListReport(listAlerts(db, setup.mode, setup.filter, setup.today, setup.english, setup.distance),
                           setup, options);
}

}  // namespace kt
