#pragma once
// The printed yearly summary: Report_bilan fed by RvCustomBilan, one block per vehicle in the
// vehicles' table order, each with its name, its distance and two columns of figures (fuel,
// then costs) over the chosen year and month. Built without windows, so the summary window
// and the command line print the same pages.

#include "core/unit_labels.h"
#include "platform/report/data_connection.h"
#include "platform/report/report_run.h"
#include "stats/yearly_summary.h"

#include <QList>
#include <QLocale>

#include <memory>

namespace kt {

class TDataModule1;

struct SummaryPrintSetup {
    int year = 0;   // 0: every year
    int month = 0;  // 1 to 12; 0: every month
    DistanceUnit distance = DistanceUnit::Kilometres;
    VolumeUnit volume = VolumeUnit::Litres;
    bool english = false;
    QLocale locale;  // currency symbol and decimal separator
};

// The three memos of a vehicle's block, lines ended by CR LF: the fuel figures, the cost
// figures, the distance.
struct SummaryMemos {
    QString fuel;      // MEMO1
    QString costs;     // MEMO2
    QString distance;  // MEMO3
};

SummaryMemos summaryMemos(const SummaryFigures& figures, const SummaryPrintSetup& setup);

// The title names the period as the window's lists show it.
void setSummaryParams(report::ReportParams& params, const SummaryPrintSetup& setup);

// RvCustomBilan: one row per vehicle, in the order given.
class SummaryConnection : public report::DataConnection {
public:
    SummaryConnection(QList<SummaryFigures> vehicles, const SummaryPrintSetup& setup)
        : m_vehicles(std::move(vehicles)), m_setup(setup)
    {
    }

    void open() override { m_index = 0; }
    QList<report::Column> columns() override;
    bool eof() override { return m_index >= m_vehicles.size(); }
    void getRow(report::RowWriter& row) override;
    void next() override { ++m_index; }

private:
    QList<SummaryFigures> m_vehicles;
    SummaryPrintSetup m_setup;
    qsizetype m_index = 0;
};

// The printout of these vehicles' figures (in the vehicles' table order); nullptr when there
// is no vehicle.
std::unique_ptr<report::ReportRun> summaryReport(const QList<SummaryFigures>& vehicles, const SummaryPrintSetup& setup,
                                                 const report::RenderOptions& options);

// The same, every vehicle's figures read from the database in one statement; nullptr when no
// vehicle exists (the caller says so: message 5).
std::unique_ptr<report::ReportRun> buildSummaryReport(TDataModule1& db, const SummaryPrintSetup& setup,
                                                      const report::RenderOptions& options);

}  // namespace kt
