/*
 * Builds the four display texts (odometer, date, description, amount) of each logbook list row.
 * buildListRows fills the rows from the last index to the first, so it meets the records by
 * increasing odometer. Fill-ups feed a ConsumptionWalk, which decides whether a full tank shows a
 * consumption, a first fill-up or an incorrect-row message. Maintenance and expense rows take
 * their text from maintenanceDescription and expenseDescription. A RowFormatter built once per
 * call holds the unit labels and prefixes and caches date and price texts, so it lives for one
 * build only.
 */
#include "logbook/list_rows.h"

#include "core/regional_format.h"
#include "entries/fill_up_calc.h"
#include "entries/fill_up_texts.h"
#include "logbook/consumption_walk.h"

#include <QHash>
#include <QStringBuilder>

namespace kt {

namespace {

// The per-display constants and the caches that keep formatting off the per-row path.
class RowFormatter {
public:
    // Keeps a reference to the ListFormat, so the format must outlive the formatter; buildListRows
    // holds both for the whole build.
    explicit RowFormatter(const ListFormat& f)
        : m_f(f),
          m_error(f.english ? QStringLiteral("Error") : QStringLiteral("Erreur")),
          m_unknown(f.english ? QStringLiteral("Unknown") : QStringLiteral("Inconnu")),
          m_incorrect(f.english ? QStringLiteral("Incorrect fill up (to be deleted)")
                                : QStringLiteral("Plein incorrect à supprimer")),
          m_symbol(f.locale.currencySymbol()),
          m_dateFormat(shortDateFormat(f.locale)),
          m_factor(consumptionFactor(f.distance, f.volume))
    {
        const QString point = f.locale.decimalPoint();
        // A decimal separator longer than one character cannot fit a QChar, so '.' is used
        // instead.
        m_point = point.size() == 1 ? point.front() : QLatin1Char('.');
        const QString v = volumeUnitLabel(f.volume, f.english, false);
        m_volumes = volumeUnitLabel(f.volume, f.english, true);
        m_distances = distanceUnitLabel(f.distance, true);
        // A factor of 100 reads per hundred units with the plural distance label; any other factor
        // reads per single unit with the singular label.
        m_per = m_factor == 100 ? QStringLiteral(" / 100 ") + m_distances
                                : QStringLiteral(" / ") + distanceUnitLabel(f.distance, false);
        // Opens with ")" because it closes the distance bracket that consumption() opens before
        // the distance figure.
        m_pricePrefix = (f.english ? QStringLiteral(") - Price of ") : QStringLiteral(") - Prix du ")) + v
                        + QStringLiteral(" : ");
        m_firstPrefix = (f.english ? QStringLiteral("First fill up - Price of ") : QStringLiteral("Premier plein - Prix du "))
                        + v + QStringLiteral(" : ");
        m_missedPrefix = (f.english ? QStringLiteral("Full tank after a missed fill-up - Price of ")
                                    : QStringLiteral("Plein après oubli - Prix du "))
                         + v + QStringLiteral(" : ");
        m_fillPrefix = f.english ? QStringLiteral("Fill up : ") : QStringLiteral("Plein : ");
        m_partialPrefix = f.english ? QStringLiteral("Incompleted fill up (") : QStringLiteral("Plein incomplet (");
    }

    // A missing reading shows the error text, not 0.
    QString odometer(const LogbookRecord& r) const { return r.odometer ? QString::number(*r.odometer) : m_error; }

    QString date(const LogbookRecord& r)
    {
        if (!r.date.isValid())
            return m_error;
        // Records cluster on few days; formatting a date costs more than a lookup.
        auto it = m_dates.constFind(r.date.toJulianDay());
        if (it != m_dates.constEnd())
            return *it;
        const QString text = m_f.locale.toString(r.date, m_dateFormat);
        m_dates.insert(r.date.toJulianDay(), text);
        return text;
    }

    QString money(const std::optional<double>& value, int decimals) const
    {
        return value ? currencyText(m_f.locale, *value, m_symbol, decimals) : m_error;
    }

    // Prices change seldom from one fill-up to the next.
    QString price(const std::optional<double>& value)
    {
        if (!value)
            return m_error;
        // Keyed by the exact double, so two prices that differ only past the third decimal get
        // separate entries even though they print the same.
        auto it = m_prices.constFind(*value);
        if (it != m_prices.constEnd())
            return *it;
        const QString text = money(value, 3);
        m_prices.insert(*value, text);
        return text;
    }

    ListRow firstFillUp(const LogbookRecord& r)
    {
        return {odometer(r), date(r), m_firstPrefix % price(r.price), money(r.amount, 2)};
    }

    ListRow afterMissed(const LogbookRecord& r)
    {
        return {odometer(r), date(r), m_missedPrefix % price(r.price), money(r.amount, 2)};
    }

    // c and distance are taken from the walk before it moves past this full tank. For example, 500
    // distance units give "Plein : ", the consumption, the per-unit label, " (500 ", the distance
    // label and ") - Prix du ", followed by the volume label and the price.
    ListRow consumption(const LogbookRecord& r, double c, qint64 distance)
    {
        return {odometer(r), date(r),
                m_fillPrefix % fixedFigure(c, 2, 8, m_point) % QLatin1Char(' ') % m_volumes % m_per
                    % QLatin1String(" (") % QString::number(distance) % QLatin1Char(' ') % m_distances % m_pricePrefix
                    % price(r.price),
                money(r.amount, 2)};
    }

    ListRow volumeMissing(const LogbookRecord& r) const { return {odometer(r), m_unknown, m_incorrect, QString()}; }
    ListRow odometerMissing() const { return {m_unknown, m_unknown, m_incorrect, QString()}; }

    ListRow partial(const LogbookRecord& r)
    {
        return {odometer(r), date(r),
                m_partialPrefix % fixedFigure(r.volume.value_or(0.0), 2, 0, m_point) % QLatin1Char(' ') % m_volumes
                    % QLatin1Char(')'),
                money(r.amount, 2)};
    }

    ListRow described(const LogbookRecord& r, const QString& description)
    {
        return {odometer(r), date(r), description, money(r.amount, 2)};
    }

    int factor() const { return m_factor; }
    bool english() const { return m_f.english; }

private:
    const ListFormat& m_f;
    QString m_error, m_unknown, m_incorrect, m_symbol, m_dateFormat;
    QString m_volumes, m_distances, m_per, m_pricePrefix, m_firstPrefix, m_missedPrefix, m_fillPrefix, m_partialPrefix;
    int m_factor;
    QChar m_point;
    QHash<qint64, QString> m_dates;
    QHash<double, QString> m_prices;
};

}  // namespace

// Names appear in the fixed order oil, air, fuel; the plural heading is used once two or more
// filters are set.
QString filterSummary(const LogbookRecord& r, bool english)
{
    QStringList names;
    if (r.filtreHuile != 0)
        names << (english ? QStringLiteral("Oil") : QStringLiteral("Huile"));
    if (r.filtreAir != 0)
        names << QStringLiteral("Air");
    if (r.filtreGas != 0)
        names << (english ? QStringLiteral("Fuel") : QStringLiteral("Essence"));
    if (names.isEmpty())
        return {};
    QString head;
    if (names.size() >= 2)
        head = english ? QStringLiteral(" (Filters : ") : QStringLiteral(" (Filtres : ");
    else
        head = english ? QStringLiteral(" (Filter : ") : QStringLiteral(" (Filtre : ");
    return head + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString maintenanceDescription(const LogbookRecord& r, bool english)
{
    // An oil change overrides the comment. Otherwise the row shows only the comment, so filter
    // flags without an oil change are not shown.
    if (r.vidange != 0)
        return (english ? QStringLiteral("Oil changed") : QStringLiteral("Vidange")) + filterSummary(r, english);
    return r.comment;
}

QString expenseDescription(const LogbookRecord& r, bool english)
{
    QString text;
    // With no category the text is only the bracketed comment with its leading space; with neither
    // field set it is empty.
    if (!r.category.isEmpty())
        text = (english ? QStringLiteral("Expense : ") : QStringLiteral("Dépense : ")) + r.category;
    if (!r.comment.isEmpty())
        text += QStringLiteral(" (") + r.comment + QLatin1Char(')');
    return text;
}

QList<ListRow> buildListRows(const QList<LogbookRecord>& records, const ListFormat& format)
{
    RowFormatter f(format);
    // Sized up front so each row can be assigned at its own index while the loop runs backwards.
    QList<ListRow> rows(records.size());
    ConsumptionWalk walk(f.factor());
    // Records come by decreasing odometer, so running from the end meets them in driving order, as
    // the walk needs.
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        const LogbookRecord& r = records[i];
        switch (r.kind) {
        case 1:
            // The partial volume is added even when the reading is missing; a missing volume adds
            // 0.
            if (!isFullTank(r.vidange)) {
                walk.partial(r.volume.value_or(0.0));
                rows[i] = f.partial(r);
            } else if (!r.odometer) {
                rows[i] = f.odometerMissing();
            } else if (startsAfterMissed(r.vidange)) {
                // Said by the user, so it reads before "Premier plein" would.
                rows[i] = f.afterMissed(r);
                walk.restart(*r.odometer);
            } else if (!walk.started()) {
                rows[i] = f.firstFillUp(r);
                walk.fullTank(*r.odometer);
            } else {
                // A missing volume marks the row incorrect, but fullTank below still runs, so this
                // reading starts the next interval and the pending volumes are dropped.
                if (!r.volume)
                    rows[i] = f.volumeMissing(r);
                else
                    rows[i] = f.consumption(r, walk.consumption(*r.odometer, *r.volume), walk.distanceTo(*r.odometer));
                walk.fullTank(*r.odometer);
            }
            break;
        // Kind 2 is maintenance; kind 3 is an expense. Any other kind gets an empty description.
        case 2:
            rows[i] = f.described(r, maintenanceDescription(r, f.english()));
            break;
        case 3:
            rows[i] = f.described(r, expenseDescription(r, f.english()));
            break;
        default:
            rows[i] = f.described(r, QString());
            break;
        }
    }
    return rows;
}

}  // namespace kt
