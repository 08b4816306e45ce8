#pragma once
// The rows of the report and summary windows, one per vehicle, read in one statement. The
// rows come in the order the windows show them: the reverse of the vehicles' table order.

#include "stats/fuel_report.h"
#include "stats/yearly_summary.h"

#include <QList>
#include <QStringList>

namespace kt {

class TDataModule1;

// vehicles: the names in table order.
QList<ReportLine> readReportLines(TDataModule1& db, const QStringList& vehicles, ReportStatistic statistic, int year,
                                  int factor);
QList<SummaryFigures> readSummaries(TDataModule1& db, const QStringList& vehicles, const SummaryPeriod& period,
                                    int factor);

}  // namespace kt
