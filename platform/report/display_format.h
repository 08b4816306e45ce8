#pragma once
// How a field's value reads on the page: numbers in a display format such as "#0.00" with the
// regional decimal separator, dates in the short date format.

#include "platform/report/data_connection.h"

#include <QHash>
#include <QLocale>
#include <QString>

namespace kt::report {

// value in a display format of '#', '0', ',' and '.': as many decimals as the format has
// places after its '.', the '#' ones dropped when they end in zeros; at least as many integer
// digits as the format has '0's before its '.'; thousands grouped only when it holds ','.
// An empty format gives the shortest text that reads back as the same value.
QString formatNumber(double value, const QString& displayFormat, const QLocale& locale);

// Turns values into the texts printed, with caches for the dates and formats that repeat
// from row to row.
class ValueFormatter {
public:
    ValueFormatter(const QLocale& locale, const QString& dateFormat);

    QString text(const Value& value, const QString& displayFormat);
    QString date(QDate date);

private:
    QLocale m_locale;
    QString m_dateFormat;
    QHash<qint64, QString> m_dates;
};

}  // namespace kt::report
