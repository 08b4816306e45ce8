/*
 * Renders field values as page text: floats through a display pattern reduced to digit counts,
 * dates through a per-formatter cache keyed by day, strings and memos as written, and graphics and
 * nulls as nothing. formatNumber first prints with the pattern's maximum decimals, then trims
 * optional trailing zeros, then pads the integer digits.
 */
#include "platform/report/display_format.h"

namespace kt::report {

namespace {

struct NumberPattern {
    int minDecimals = 0;
    int maxDecimals = 0;
    int minIntegerDigits = 0;
    bool grouped = false;
};

// Only counts are read. Each '0' before the point raises the minimum integer digits, and a ','
// there turns grouping on. After the point, each '0' adds a required decimal and each '#' an
// optional one; other characters are skipped. Example: "#,##0.0#" gives 1 integer digit, grouping,
// and 1 to 2 decimals.
NumberPattern parsePattern(const QString& format)
{
    NumberPattern p;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? format : format.left(point);
    const QString decimalPart = point < 0 ? QString() : format.mid(point + 1);
    p.minIntegerDigits = int(integerPart.count(QLatin1Char('0')));
    p.grouped = integerPart.contains(QLatin1Char(','));
    for (QChar c : decimalPart) {
        if (c == QLatin1Char('0')) {
            ++p.minDecimals;
            ++p.maxDecimals;
        } else if (c == QLatin1Char('#')) {
            ++p.maxDecimals;
        }
    }
    return p;
}

}  // namespace

QString formatNumber(double value, const QString& displayFormat, const QLocale& locale)
{
    QLocale plain = locale;
    // An empty format prints without grouping, so 12345.5 has no thousands separator.
    if (displayFormat.isEmpty()) {
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(value, 'g', QLocale::FloatingPointShortest);
    }
    const NumberPattern p = parsePattern(displayFormat);
    plain.setNumberOptions(p.grouped ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    QString text = plain.toString(value, 'f', p.maxDecimals);
    const QString point = plain.decimalPoint();
    qsizetype decimalsAt = text.indexOf(point);
    // Trailing zeros are trimmed only down to the required decimals, so with "#0.0#" 2.50 becomes
    // 2.5 and 2.00 becomes 2.0. When the required count is 0, a bare point that is left is
    // dropped, so "#0.##" prints 3.00 as 3.
    if (p.maxDecimals > p.minDecimals && decimalsAt >= 0) {
        qsizetype keep = decimalsAt + point.size() + p.minDecimals;
        qsizetype end = text.size();
        while (end > keep && text[end - 1] == plain.zeroDigit().front())
            --end;
        text.truncate(end);
        if (text.endsWith(point))
            text.chop(point.size());
        decimalsAt = text.indexOf(point);
    }
    // Leading zeros up to the minimum count of integer digits ("00.0" prints 5 as "05.0").
    const qsizetype signSize = text.startsWith(plain.negativeSign()) ? plain.negativeSign().size() : 0;
    // The sign is not counted. With "00.0", -5 prints as "-5.0": that is one integer digit, so one
    // zero goes in after the sign, giving "-05.0".
    qsizetype integerDigits = (decimalsAt < 0 ? text.size() : decimalsAt) - signSize;
    // Grouped patterns skip the padding, so zeros are never inserted among group separators.
    if (!p.grouped)
        while (integerDigits < p.minIntegerDigits) {
            text.insert(signSize, plain.zeroDigit());
            ++integerDigits;
        }
    return text;
}

ValueFormatter::ValueFormatter(const QLocale& locale, const QString& dateFormat)
    : m_locale(locale), m_dateFormat(dateFormat)
{
}

QString ValueFormatter::date(QDate date)
{
    if (!date.isValid())
        return {};
    // Logbook rows cluster on few days; formatting a date costs more than a lookup.
    const qint64 day = date.toJulianDay();
    // The key is the Julian day. Entries stay for the formatter's lifetime and are shared by every
    // later row.
    auto it = m_dates.constFind(day);
    if (it != m_dates.constEnd())
        return *it;
    const QString text = m_locale.toString(date, m_dateFormat);
    m_dates.insert(day, text);
    return text;
}

QString ValueFormatter::text(const Value& value, const QString& displayFormat)
{
    if (value.null)
        return {};
    switch (value.type) {
    case FieldType::String:
    case FieldType::Memo:
        return value.text;
    case FieldType::Integer:
        // Integers ignore both the display format and the locale: plain digits with no grouping.
        return QString::number(value.integer);
    case FieldType::Float:
        return formatNumber(value.number, displayFormat, m_locale);
    case FieldType::Date:
        return date(value.date);
    case FieldType::Graphic:
        return {};
    }
    return {};
}

}  // namespace kt::report
