#pragma once
// The consumption report: per vehicle, the last reading, this year's distance and the
// minimum, maximum, average and last-ten average of one statistic of its fill-ups.

#include "core/unit_labels.h"
#include "logbook/consumption_walk.h"
#include "logbook/logbook_record.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>

namespace kt {

enum class ReportStatistic { Consumption = 0, Price = 1, Distance = 2, Volume = 3 };

struct ReportLine {
    QString vehicle;
    qint64 lastReading = 0;
    qint64 distanceThisYear = 0;
    double minimum = 0.0;
    double maximum = 0.0;
    double average = 0.0;
    double lastTenAverage = 0.0;  // 0 until ten values were recorded
};

// Walks one vehicle's fill-ups met by increasing odometer (ties by key). A fill-up lacking its
// reading, volume, price, amount or date is passed over. The consumption follows the logbook
// list: the first full tank starts the measure (partial volumes before it are dropped) and two
// full tanks at the same reading give no value.
class ReportTally {
public:
    ReportTally(ReportStatistic statistic, int year, int factor);

    void add(const LogbookRecord& fillUp);
    ReportLine line(const QString& vehicle) const;

private:
    void record(double x);

    ReportStatistic m_statistic;
    int m_year;
    ConsumptionWalk m_walk;
    qint64 m_lastReading = 0;
    qint64 m_previousReading = 0;
    qint64 m_distanceThisYear = 0;
    double m_minimum = 0.0;  // 0 counts as unset
    double m_maximum = 0.0;
    double m_sum = 0.0;
    int m_count = 0;
    std::array<double, 10> m_lastTen{};  // a ring: the latest ten values
};

ReportLine reportLine(const QString& vehicle, const QList<LogbookRecord>& fillUps, ReportStatistic statistic,
                      int year, int factor);

// The seven texts of a list row.
QStringList reportColumns(const ReportLine& line, ReportStatistic statistic, const QLocale& locale);
// The caption of a statistic in the choice box.
QString reportStatisticCaption(ReportStatistic statistic, DistanceUnit distance, VolumeUnit volume, bool english,
                               const QString& currency);
QStringList reportHeaders(bool english);

}  // namespace kt
