#pragma once
// The yearly summary: per vehicle, over a year and a month (or all of them), the fuel figures
// (average consumption and price, total volume, longest leg before a full tank) and the cost
// figures (fuel, other expenses, cost per distance unit).

#include "core/unit_labels.h"
#include "logbook/consumption_walk.h"
#include "logbook/logbook_record.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace kt {

enum class SummaryChoice { Fuel = 0, Cost = 1 };

// 0 stands for every year, every month.
struct SummaryPeriod {
    int year = 0;
    int month = 0;

    bool contains(const QDate& date) const;
};

// The smallest and largest reading met; a lowest of 0 stands for none yet.
struct ReadingRange {
    qint64 lowest = 0;
    qint64 highest = 0;

    void add(qint64 reading);
    qint64 span() const { return highest - lowest; }
};

struct SummaryFigures {
    QString vehicle;
    // Fuel figures.
    ReadingRange fuelRange;  // fill-ups counted and other records with a reading
    double consumptionSum = 0.0;
    int consumptionCount = 0;
    double priceSum = 0.0;
    int priceCount = 0;
    double totalVolume = 0.0;
    qint64 longestLeg = 0;
    // Cost figures.
    ReadingRange costRange;  // records with a reading and an amount
    double fuelAmount = 0.0;
    double otherAmount = 0.0;
};

// Walks one vehicle's records of every kind met by increasing odometer (ties by key), those
// dated in the period only. The consumption follows the logbook list: the first full tank
// starts the measure (partial volumes before it are dropped) and two full tanks at the same
// reading give no consumption.
class SummaryTally {
public:
    SummaryTally(const SummaryPeriod& period, int factor);

    void add(const LogbookRecord& record);
    const SummaryFigures& figures() const { return m_figures; }
    SummaryFigures take(const QString& vehicle);

private:
    SummaryPeriod m_period;
    ConsumptionWalk m_walk;
    qint64 m_previousFillUp = 0;
    SummaryFigures m_figures;
};

SummaryFigures summaryFigures(const QString& vehicle, const QList<LogbookRecord>& records,
                              const SummaryPeriod& period, int factor);

// The six texts of a list row for the choice.
QStringList summaryColumns(const SummaryFigures& figures, SummaryChoice choice, const QLocale& locale);
QStringList summaryHeaders(SummaryChoice choice, DistanceUnit distance, VolumeUnit volume, bool english);
// The month list: the all-months entry, then the twelve months.
QStringList summaryMonthItems(bool english);
// A year as the year list shows it; 0 is the all-years entry.
QString summaryYearItem(int year, bool english);

QString summaryChoiceCaption(SummaryChoice choice, DistanceUnit distance, VolumeUnit volume, bool english,
                             const QString& currency);

}  // namespace kt
