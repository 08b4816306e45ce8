#pragma once
// The printed logbook: the fill-up list and the maintenance and expense list of the listed
// vehicle and period, each a report fed by its data connection. The connections walk the
// listed records from the lowest odometer reading up and carry the running totals the fill-up
// list ends with; each print run has totals of its own.

#include "core/unit_labels.h"
#include "logbook/consumption_walk.h"
#include "logbook/logbook_record.h"
#include "logbook/logbook_repository.h"
#include "platform/report/data_connection.h"
#include "platform/report/report.h"

#include <QList>
#include <QLocale>

#include <functional>

namespace kt {

struct LogbookPrintSetup {
    QString vehicle;
    QString yearText;  // as the year list shows it, the all-years entry included
    KindFilter filter = KindFilter::All;
    DistanceUnit distance = DistanceUnit::Kilometres;
    VolumeUnit volume = VolumeUnit::Litres;
    bool english = false;
    QDate today;       // the date printed for a record without one
    QLocale locale;    // currency symbol and decimal separator
};

// RvCustomConnectionPlein: the fill-ups, with the consumption of every full tank; after each
// row the parameters label10 to label12 carry the totals so far.
class FillUpConnection : public report::DataConnection {
public:
    // records as listed: by decreasing odometer.
    FillUpConnection(const QList<LogbookRecord>& records, const LogbookPrintSetup& setup,
                     report::ReportParams& params);

    void open() override;
    QList<report::Column> columns() override;
    void first() override;
    bool eof() override { return m_index < 0; }
    bool validateRow() override;
    void getRow(report::RowWriter& row) override;
    void next() override;

private:
    const QList<LogbookRecord>& m_records;
    const LogbookPrintSetup& m_setup;
    report::ReportParams& m_params;
    qsizetype m_index = -1;
    QChar m_point;
    int m_factor;

    ConsumptionWalk m_walk;     // from the last full tank printed
    int m_count = 0;            // consumptions computed
    qint64 m_distance = 0;      // their distances added up
    double m_sum = 0.0;         // the consumptions added up
    double m_amount = 0.0;
};

// RvCustomConnectionEntretien: the maintenance operations and expenses; after each row label5
// carries the total amount so far.
class MaintenanceConnection : public report::DataConnection {
public:
    MaintenanceConnection(const QList<LogbookRecord>& records, const LogbookPrintSetup& setup,
                          report::ReportParams& params);

    void open() override;
    QList<report::Column> columns() override;
    void first() override { m_amount = 0.0; }
    bool eof() override { return m_index < 0; }
    bool validateRow() override;
    void getRow(report::RowWriter& row) override;
    void next() override;

private:
    const QList<LogbookRecord>& m_records;
    const LogbookPrintSetup& m_setup;
    report::ReportParams& m_params;
    qsizetype m_index = -1;
    double m_amount = 0.0;
};

void setFillUpParams(report::ReportParams& params, const LogbookPrintSetup& setup);
void setMaintenanceParams(report::ReportParams& params, const LogbookPrintSetup& setup);

// Runs the reports the record-kind filter calls for, the fill-up list before the maintenance
// list, handing each to output ready to render. An empty list prints nothing.
void printLogbook(const QList<LogbookRecord>& records, const LogbookPrintSetup& setup,
                  const report::RenderOptions& options, const std::function<void(report::Report&)>& output);

}  // namespace kt
