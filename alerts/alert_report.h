#pragma once
// The printed reminder list: Report_alerte fed by RvCustomConnectionAlertes, one row per
// listed reminder, titled by display mode and subject filter. Built without windows, so the
// list window and the command line print the same pages.

#include "alerts/alert_print.h"
#include "alerts/alert_repository.h"
#include "core/unit_labels.h"
#include "platform/report/data_connection.h"
#include "platform/report/report_run.h"

#include <QDate>
#include <QList>

#include <memory>

namespace kt {

class TDataModule1;

struct AlertListSetup {
    AlertMode mode = AlertMode::Imminent;
    AlertSubjectFilter filter = AlertSubjectFilter::All;
    bool english = false;
    DistanceUnit distance = DistanceUnit::Kilometres;
    QDate today;  // what the reminders are measured against
};

// RvCustomConnectionAlertes: the rows in list order, every one printed.
class AlertListConnection : public report::DataConnection {
public:
    explicit AlertListConnection(QList<AlertPrintRow> rows) : m_rows(std::move(rows)) {}

    void open() override { m_index = 0; }
    QList<report::Column> columns() override;
    bool eof() override { return m_index >= m_rows.size(); }
    void getRow(report::RowWriter& row) override;
    void next() override { ++m_index; }

private:
    QList<AlertPrintRow> m_rows;
    qsizetype m_index = 0;
};

void setAlertListParams(report::ReportParams& params, AlertMode mode, AlertSubjectFilter filter, bool english);

// The printout of the reminders a list shows; nullptr when there is none (nothing to print).
std::unique_ptr<report::ReportRun> alertListReport(const QList<ListedAlert>& listed, const AlertListSetup& setup,
                                                   const report::RenderOptions& options);

// The same, the reminders read afresh from the database as the list window reads them.
std::unique_ptr<report::ReportRun> buildAlertListReport(TDataModule1& db, const AlertListSetup& setup,
                                                        const report::RenderOptions& options);

}  // namespace kt
