/*
 * Formats statistics figures padded to ten characters, with the locale's decimal mark when it is
 * one character, else a point.
 */
#include "stats/stat_format.h"

#include "entries/fill_up_texts.h"

namespace kt {

QString statFigure(double x, int decimals, const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    const QChar mark = point.size() == 1 ? point.front() : QLatin1Char('.');
    return fixedFigure(x, decimals, 10, mark);
}

QString statInteger(qint64 n)
{
    return QString::number(n).rightJustified(10);
}

}  // namespace kt
