/*
 * Builds the short date format with the year widened to four digits, and formats currency amounts
 * with a leading minus sign. The date helper formats with that widened pattern. The currency
 * helper formats the absolute value and prefixes the locale's minus sign.
 */
#include "core/regional_format.h"

namespace kt {

QString shortDateFormat(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString widened;
    widened.reserve(format.size() + 2);
    // A quote toggles literal mode, so a quoted "'y'" is copied unchanged. A doubled quote toggles
    // twice and stays literal.
    bool quoted = false;  // text between quotes is literal
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            widened += c;
            ++i;
            continue;
        }
        if (quoted || c != QLatin1Char('y')) {
            widened += c;
            ++i;
            continue;
        }
        // Each whole run of y letters is replaced at once. "dd/MM/yy" becomes "dd/MM/yyyy", and
        // "d.M.y" becomes "d.M.yyyy". A run of four or more letters is kept as written.
        qsizetype run = 0;
        while (i + run < format.size() && format[i + run] == QLatin1Char('y'))
            ++run;
        widened += run < 4 ? QStringLiteral("yyyy") : format.mid(i, run);
        i += run;
    }
    return widened;
}

QString shortDate(const QLocale& locale, QDate date) { return locale.toString(date, shortDateFormat(locale)); }

QString currencyText(const QLocale& locale, double value, const QString& symbol, int decimals)
{
    // The amount is formatted as a positive value and the sign is prepended, so -4.5 gives the
    // locale's minus sign followed by the text for 4.5.
    if (value < 0)
        return locale.negativeSign() + locale.toCurrencyString(-value, symbol, decimals);
    return locale.toCurrencyString(value, symbol, decimals);
}

}  // namespace kt
