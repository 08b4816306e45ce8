#pragma once
// The figures of the statistics windows as their lists write them.

#include <QLocale>
#include <QString>

namespace kt {

// x as printf's "%10.<decimals>f" with the locale's decimal mark.
QString statFigure(double x, int decimals, const QLocale& locale);
// n right-aligned in 10 characters, as printf's "%10.0d".
QString statInteger(qint64 n);

}  // namespace kt
