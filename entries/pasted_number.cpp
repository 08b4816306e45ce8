/*
 * Turns pasted text into a number string with the given decimal point, or nothing when it cannot
 * be read as a number. Whitespace is dropped and a leading sign handled, then points and commas
 * are sorted into one decimal mark and thousands groups. The digits left are checked, and with no
 * decimals allowed the fraction must be all zeros.
 */
#include "entries/pasted_number.h"

#include <QStringList>

namespace kt {

namespace {

bool allDigits(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567": the groups after the first hold three digits each.
bool groupedDigits(const QString& text, QChar separator)
{
    const QStringList groups = text.split(separator);
    // Example: "1,234,567" passes; "1234,567" fails on its first group and "12,34,567" on its
    // second. Digits themselves are checked later.
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return false;
    return true;
}

}  // namespace

std::optional<QString> pastedNumberText(const QString& pasted, QChar decimalPoint, int decimals, bool negativeAllowed)
{
    QString text;
    for (QChar c : pasted)
        if (!c.isSpace())  // blanks, line ends and the no-break spaces that group thousands
            text += c;
    QString sign;
    if (text.startsWith(QLatin1Char('-'))) {
        if (!negativeAllowed)
            return std::nullopt;
        sign = QStringLiteral("-");
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1Char('+'))) {
        text.remove(0, 1);
    }

    const QChar point(QLatin1Char('.'));
    const QChar comma(QLatin1Char(','));
    QString whole = text;
    QString fraction;
    const bool points = text.contains(point);
    const bool commas = text.contains(comma);
    if (points && commas) {
        // Both: the last one is the decimal mark, the other groups thousands.
        const qsizetype mark = qMax(text.lastIndexOf(point), text.lastIndexOf(comma));
        const QChar group = text[mark] == point ? comma : point;
        whole = text.left(mark);
        fraction = text.mid(mark + 1);
        if (fraction.contains(point) || fraction.contains(comma) || !groupedDigits(whole, group))
            return std::nullopt;
        whole.remove(group);
    } else if (points || commas) {
        const QChar separator = points ? point : comma;
        // A single separator is always taken as the decimal mark, so "1,234" reads as 1.234;
        // repeated ones must form thousands groups, so "1.234.567" gives 1234567.
        if (text.count(separator) == 1) {
            const qsizetype mark = text.indexOf(separator);
            whole = text.left(mark);
            fraction = text.mid(mark + 1);
        } else if (groupedDigits(text, separator)) {
            whole = text.remove(separator);
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or mark leaves both parts empty and fails; ".5" passes with whole set to "0".
    if ((whole.isEmpty() && fraction.isEmpty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // With no decimals, "12.00" gives "12" and "12.50" is refused.
    if (decimals == 0) {
        for (QChar c : fraction)
            if (c != QLatin1Char('0'))
                return std::nullopt;
        fraction.clear();
    }
    // When decimals is not 0, the fraction comes back with as many digits as were pasted.
    return sign + whole + (fraction.isEmpty() ? QString() : decimalPoint + fraction);
}

}  // namespace kt
