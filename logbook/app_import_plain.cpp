/*
 * Reads a plain CSV whose first record is the header, guesses which column holds each fill-up
 * figure, then converts each row into a fill-up of one vehicle. guessPlainCsvMapping works on the
 * table readPlainCsv gives, and its mapping, which the user may edit, drives parsePlainCsv. A row
 * that fails is listed with its file line and skipped, while the other rows still import.
 */
#include "logbook/app_import_plain.h"

#include "logbook/app_import_values.h"

#include <QRegularExpression>

namespace kt {

namespace {

// Picks the French or English wording of a row error.
QString tr2(bool english, const QString& french, const QString& englishText) { return english ? englishText : french; }

// The first column whose name holds one of the words, letter case aside; -1 when none.
int columnNamed(const QStringList& header, const QStringList& words, const QList<int>& taken)
{
    // Each word is tried across the whole header before the next word, so an earlier word wins
    // even on a later column; columns claimed by an earlier field are passed over.
    for (const QString& word : words)
        for (qsizetype i = 0; i < header.size(); ++i)
            if (!taken.contains(int(i)) && header[i].trimmed().toLower().contains(word))
                return int(i);
    return -1;
}

}  // namespace

PlainCsvTable readPlainCsv(const QString& text)
{
    PlainCsvTable table;
    table.separator = guessCsvSeparator(text);
    QList<CsvRecord> records = parseCsv(text, table.separator);
    if (records.isEmpty())
        return table;
    for (const QString& f : records.first().fields)
        table.header << f.trimmed();
    records.removeFirst();
    table.rows = records;
    return table;
}

PlainCsvMapping guessPlainCsvMapping(const PlainCsvTable& t)
{
    PlainCsvMapping m;
    QList<int> taken;
    // Each pick claims its column, so the order of the calls below settles conflicts. For
    // "Date;Km;Litres;Prix du litre;Montant": date 0, odometer 1 by "km", volume 2 by "litre" (met
    // on "Litres" first), price 3 by "prix du", amount 4 by "montant", since price took its column
    // before amount's "prix" could.
    auto pick = [&](const QStringList& words) {
        const int c = columnNamed(t.header, words, taken);
        if (c >= 0)
            taken << c;
        return c;
    };
    m.date = pick({QStringLiteral("date"), QStringLiteral("day"), QStringLiteral("jour")});
    m.odometer = pick({QStringLiteral("odo"), QStringLiteral("compteur"), QStringLiteral("mileage"),
                       QStringLiteral("kilom"), QStringLiteral("km")});
    m.full = pick({QStringLiteral("full"), QStringLiteral("filled"), QStringLiteral("plein"), QStringLiteral("complet")});
    m.volume = pick({QStringLiteral("volume"), QStringLiteral("litre"), QStringLiteral("liter"),
                     QStringLiteral("gallon"), QStringLiteral("quantit"), QStringLiteral("qty")});
    m.price = pick({QStringLiteral("ppl"), QStringLiteral("per "), QStringLiteral("unit"), QStringLiteral("prix du"),
                    QStringLiteral("prix/"), QStringLiteral("/l")});
    m.amount = pick({QStringLiteral("total"), QStringLiteral("amount"), QStringLiteral("montant"), QStringLiteral("cost"),
                     QStringLiteral("price"), QStringLiteral("prix")});

    QStringList dates;
    // At most fifty date cells feed the guess; with no date column at() gives empty cells, which
    // the guess skips, so the format falls back to dd/MM/yyyy.
    for (qsizetype i = 0; i < t.rows.size() && dates.size() < 50; ++i)
        dates << t.rows[i].at(m.date);
    m.dateFormat = guessDateFormat(dates);
    if (m.dateFormat.isEmpty())
        m.dateFormat = QStringLiteral("dd/MM/yyyy");

    // With commas between the fields a comma in a figure separates thousands; otherwise a
    // lone comma followed by other than three digits is a decimal mark.
    if (t.separator != QLatin1Char(',')) {
        // Three digits after a lone comma, as in "1,234", may be thousands, so such a figure
        // counts for neither mark; "45,20" counts as a comma, "1.459" as a point.
        static const QRegularExpression decimal(QStringLiteral("^\\s*\\d+,(\\d{1,2}|\\d{4,})\\s*$"));
        static const QRegularExpression dotted(QStringLiteral("^\\s*\\d+\\.\\d+\\s*$"));
        int commas = 0, points = 0;
        for (qsizetype i = 0; i < t.rows.size() && i < 50; ++i)
            for (int c : {m.volume, m.price, m.amount}) {
                const QString v = t.rows[i].at(c);
                if (decimal.match(v).hasMatch())
                    ++commas;
                else if (dotted.match(v).hasMatch())
                    ++points;
            }
        // A tie keeps the point; with a comma separator decimalComma stays false.
        m.decimalComma = commas > points;
    }
    return m;
}

std::optional<bool> readFullTank(const QString& text)
{
    // Trimmed and lowered first, so " YES " and "Oui" both read as full.
    const QString t = text.trimmed().toLower();
    static const QStringList yes{QStringLiteral("y"), QStringLiteral("yes"), QStringLiteral("o"), QStringLiteral("oui"),
                                 QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("vrai"),
                                 QStringLiteral("x"), QStringLiteral("full"), QStringLiteral("plein")};
    static const QStringList no{QStringLiteral("n"), QStringLiteral("no"), QStringLiteral("non"), QStringLiteral("0"),
                                QStringLiteral("false"), QStringLiteral("faux"), QStringLiteral("partial"),
                                QStringLiteral("partiel"), QString()};
    if (yes.contains(t))
        return true;
    if (no.contains(t))
        return false;
    return std::nullopt;
}

ImportedLog parsePlainCsv(const PlainCsvTable& t, const PlainCsvMapping& m, const QString& vehicle, bool english)
{
    const bool en = english;
    ImportedLog log;
    ImportedVehicle v{vehicle, {}, {}};
    for (const CsvRecord& r : t.rows) {
        if (r.isBlank())
            continue;
        // Each failure records the record's starting line; the row is then dropped and the loop
        // goes on.
        auto fail = [&](const QString& reason) { log.errors << ImportRowError{r.line, reason}; };
        ImportedFillUp f;
        f.line = r.line;
        f.date = readDate(r.at(m.date), m.dateFormat);
        if (!f.date.isValid()) {
            fail(tr2(en, QStringLiteral("date « %1 » illisible au format %2"),
                     QStringLiteral("date \"%1\" does not read as %2"))
                     .arg(r.at(m.date), m.dateFormat));
            continue;
        }
        const auto odo = readNumber(r.at(m.odometer), m.decimalComma);
        // A zero odometer passes and a negative one does not; the volume below must be above zero.
        if (!odo || *odo < 0) {
            fail(tr2(en, QStringLiteral("compteur « %1 » illisible"), QStringLiteral("unreadable odometer \"%1\""))
                     .arg(r.at(m.odometer)));
            continue;
        }
        const auto volume = readNumber(r.at(m.volume), m.decimalComma);
        if (!volume || *volume <= 0) {
            fail(tr2(en, QStringLiteral("volume « %1 » illisible"), QStringLiteral("unreadable volume \"%1\""))
                     .arg(r.at(m.volume)));
            continue;
        }
        // Figures are stored as read, with no unit conversion; the odometer is rounded to a whole
        // number, 12345.6 giving 12346.
        f.odometer = qRound64(*odo);
        f.volume = *volume;
        bool bad = false;
        // An unmapped column or empty cell leaves that figure unset for completeFigures to derive,
        // but text that is not a number drops the whole row.
        for (auto [column, target] : {std::pair{m.price, &f.price}, std::pair{m.amount, &f.amount}}) {
            if (column < 0 || r.at(column).isEmpty())
                continue;
            const auto value = readNumber(r.at(column), m.decimalComma);
            if (!value) {
                fail(tr2(en, QStringLiteral("montant « %1 » illisible"), QStringLiteral("unreadable figure \"%1\""))
                         .arg(r.at(column)));
                bad = true;
                break;
            }
            *target = *value;
        }
        if (bad)
            continue;
        if (m.full >= 0) {
            const auto full = readFullTank(r.at(m.full));
            // A value that is neither yes nor no rejects the row rather than being guessed.
            if (!full) {
                fail(tr2(en, QStringLiteral("plein « %1 » ni oui ni non"), QStringLiteral("full tank \"%1\" neither yes nor no"))
                         .arg(r.at(m.full)));
                continue;
            }
            f.tank = *full ? kFullTank : kPartialTank;
        }
        completeFigures(f);
        v.fillUps << f;
    }
    // The vehicle is added even when no row converted, so the log always holds exactly one
    // vehicle.
    log.vehicles << v;
    return log;
}

}  // namespace kt
