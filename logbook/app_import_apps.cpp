/*
 * Reads Fuelio and Fuelly exports into an ImportedLog. parseCsv gives the records, Header finds
 * columns by name, and each row is checked, converted with UnitConversion from the file's units to
 * the program's, and collected under its vehicle. A row that cannot be read becomes an
 * ImportRowError with its line while the rest of the file goes on, and the notes tell the user
 * what was reinterpreted. Both parsers call settleMissedFillUps on each vehicle once every row is
 * collected. The looksLike functions parse only the first line of the text, for format detection.
 */
#include "logbook/app_import_apps.h"

#include "logbook/app_import_csv.h"
#include "logbook/app_import_values.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

namespace kt {

namespace {

QString tr2(bool english, const QString& french, const QString& englishText) { return english ? englishText : french; }

// The column of each name of a header record (names trimmed, letter case aside).
class Header {
public:
    Header() = default;
    // Names are stored trimmed and lowercased. With two columns of the same name the later one
    // wins, since insert replaces the earlier index.
    explicit Header(const CsvRecord& r)
    {
        for (qsizetype i = 0; i < r.fields.size(); ++i)
            m_columns.insert(r.fields[i].trimmed().toLower(), int(i));
    }
    // Lowercases the name asked for but does not trim it; -1 when no column has that name.
    int column(const QString& name) const { return m_columns.value(name.toLower(), -1); }
    // The first column whose name starts with prefix.
    int startingWith(const QString& prefix) const
    {
        // When several columns match, the one furthest left wins whatever the hash order. Example:
        // with "odo (km)" at 1 and "odometer2" at 5, prefix "Odo" gives 1.
        int best = -1;
        for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it)
            if (it.key().startsWith(prefix.toLower()) && (best < 0 || it.value() < best))
                best = it.value();
        return best;
    }
    // Gives the stored, lowercased name, or an empty text for a column not in the header such as
    // -1; callers compare it with lowercase texts for that reason.
    QString nameOf(int column) const { return m_columns.key(column); }

private:
    QHash<QString, int> m_columns;
};

QString sectionName(const CsvRecord& r)
{
    // Only a record of one field, or of several fields for which isBlank holds, can name a
    // section, and its first field must start with "## ". Example: "## Log" gives "Log"; a data
    // row gives an empty name.
    if (r.fields.size() != 1 && !(r.fields.size() > 1 && r.isBlank()))
        return {};
    const QString f = r.at(0);
    return f.startsWith(QLatin1String("## ")) ? f.mid(3).trimmed() : QString();
}

// The comment lines joined as the program stores them.
QString joinLines(const QStringList& lines)
{
    // Blank lines are dropped and the others trimmed, so a title with empty notes gives the title
    // alone.
    QStringList kept;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            kept << l.trimmed();
    return kept.join(QStringLiteral("\r\n"));
}

QString multiline(const QString& text)
{
    // Trims the text, then turns every line break into CRLF, whether it came as CRLF or as a bare
    // LF: "a\r\nb\nc" gives "a\r\nb\r\nc".
    QString t = text.trimmed();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

// The settings read from the Vehicle section; these defaults stand when that section has no row.
struct FuelioVehicle {
    QString name;
    DistanceUnit distance = DistanceUnit::Kilometres;
    // Index 0 is the main tank and 1 the second; each can have its own unit.
    SourceVolume volume[2] = {SourceVolume::Litres, SourceVolume::Litres};
    QString volumeName[2];
};

SourceVolume fuelioVolume(int code)
{
    switch (code) {
    case 0:
        return SourceVolume::Litres;
    case 1:
        return SourceVolume::UsGallons;
    case 2:
        return SourceVolume::ImperialGallons;
    default:
        return SourceVolume::Other;  // kilograms of gas, kilowatt hours
    }
}

}  // namespace

bool looksLikeFuelio(const QString& text)
{
    // Only the first line within the first 200 characters is parsed, so the text must start with
    // its "## Vehicle" line.
    const QList<CsvRecord> first = parseCsv(text.left(200).section(QLatin1Char('\n'), 0, 0), QLatin1Char(','));
    return !first.isEmpty() && sectionName(first.first()) == QLatin1String("Vehicle");
}

bool looksLikeFuelly(const QString& text)
{
    QString head = text.left(2000);
    // The header is cut at the first CR or LF found within 2000 characters.
    const qsizetype end = head.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0)
        head.truncate(end);
    const QList<CsvRecord> first = parseCsv(head, QLatin1Char(','));
    if (first.isEmpty())
        return false;
    const Header h(first.first());
    // Header lowercases names, so "Odometer" or "Litres" match too, and both spellings of litres
    // are accepted.
    return h.column(QStringLiteral("fuelup_date")) >= 0 && h.column(QStringLiteral("odometer")) >= 0
           && (h.column(QStringLiteral("gallons")) >= 0 || h.column(QStringLiteral("litres")) >= 0
               || h.column(QStringLiteral("liters")) >= 0);
}

// The one error raised here is a missing Log section; any other problem becomes a row error or a
// note.
ImportedLog parseFuelio(const QString& text, const UnitSet& units)
{
    const bool en = units.english;
    ImportedLog log;
    const QList<CsvRecord> records = parseCsv(text, QLatin1Char(','));

    // The sections: their header and their rows.
    struct Section {
        Header header;
        QList<CsvRecord> rows;
        bool hasHeader = false;
    };
    // Records are grouped under the last "## " line seen; a name met twice keeps its first header
    // and also takes the later rows.
    QMap<QString, Section> sections;
    QString current;
    for (const CsvRecord& r : records) {
        const QString name = sectionName(r);
        if (!name.isEmpty()) {
            current = name;
            // Creates the section even when nothing follows it, so a bare "## Log" line passes the
            // check below with no rows.
            sections[current];
            continue;
        }
        // Records before the first section line are ignored.
        if (current.isEmpty())
            continue;
        Section& s = sections[current];
        // The first record after a section line is taken as its header, even when blank; blank
        // records after it are skipped.
        if (!s.hasHeader) {
            s.header = Header(r);
            s.hasHeader = true;
        } else if (!r.isBlank()) {
            s.rows << r;
        }
    }
    if (!sections.contains(QStringLiteral("Log")))
        throw AppImportError(tr2(en, QStringLiteral("le fichier n'a pas de section « ## Log »"),
                                 QStringLiteral("the file has no \"## Log\" section")));

    FuelioVehicle v;
    // value() gives an empty Section when Vehicle is absent, so the vehicle keeps an empty name,
    // kilometres and litres.
    const Section& vs = sections.value(QStringLiteral("Vehicle"));
    if (!vs.rows.isEmpty()) {
        const CsvRecord& r = vs.rows.first();
        // Only the first Vehicle row is read; DistUnit "1" means miles and any other value
        // kilometres.
        v.name = r.at(vs.header.column(QStringLiteral("Name")));
        v.distance = r.at(vs.header.column(QStringLiteral("DistUnit"))) == QLatin1String("1") ? DistanceUnit::Miles
                                                                                               : DistanceUnit::Kilometres;
        // toInt reads an empty or non-numeric code as 0, which fuelioVolume takes as litres.
        v.volume[0] = fuelioVolume(r.at(vs.header.column(QStringLiteral("FuelUnit"))).toInt());
        v.volume[1] = fuelioVolume(r.at(vs.header.column(QStringLiteral("FuelUnitTank2"))).toInt());
    }

    const Section& ls = sections[QStringLiteral("Log")];
    const Header& h = ls.header;
    const int cDate = h.column(QStringLiteral("Data"));
    const int cOdo = h.startingWith(QStringLiteral("Odo"));
    const int cVolume = 2;  // its name is the unit: "Fuel (litres)", "kg" ...
    const int cFull = h.column(QStringLiteral("Full"));
    const int cAmount = h.startingWith(QStringLiteral("Price"));
    const int cCity = h.startingWith(QStringLiteral("City"));
    const int cNotes = h.startingWith(QStringLiteral("Notes"));
    const int cMissed = h.column(QStringLiteral("Missed"));
    const int cTank = h.column(QStringLiteral("TankNumber"));
    const int cPrice = h.column(QStringLiteral("VolumePrice"));
    const int cExclude = h.column(QStringLiteral("ExcludeDistance"));
    // The unit the log's header names wins over the vehicle's code.
    const QString volumeHeader = h.nameOf(cVolume);
    // nameOf gives the header in lowercase, so "kg" and "kwh" match whatever case the file used;
    // only the first tank's unit changes.
    if (volumeHeader == QLatin1String("kg") || volumeHeader.contains(QLatin1String("kwh")))
        v.volume[0] = SourceVolume::Other;
    // An odometer header such as "Odo (mi)" switches every fill-up and cost of the file to miles.
    if (h.nameOf(cOdo).contains(QLatin1String("(mi")))
        v.distance = DistanceUnit::Miles;

    ImportedVehicle tank[2];
    tank[0].name = v.name;
    // The second tank's fill-ups go to a vehicle of their own, named after the first with a
    // suffix.
    tank[1].name = v.name + tr2(en, QStringLiteral(" - réservoir 2"), QStringLiteral(" - tank 2"));
    int excluded = 0, missed = 0, otherUnit = 0, levelOnly = 0;
    for (const CsvRecord& r : ls.rows) {
        // TankNumber "2" picks the second tank; any other value, the empty one included, picks the
        // first. Each row converts with its own tank's unit.
        const int t = r.at(cTank) == QLatin1String("2") ? 1 : 0;
        UnitConversion conv{v.distance, v.volume[t], units.distance, units.volume};
        ImportedFillUp f;
        f.line = r.line;
        f.date = readDate(r.at(cDate), QStringLiteral("yyyy-MM-dd"));
        const auto odo = readNumber(r.at(cOdo), false);
        const auto volume = readNumber(r.at(cVolume), false);
        // The date is checked before the numbers, so a row with both wrong reports only its date.
        if (!f.date.isValid()) {
            log.errors << ImportRowError{r.line, tr2(en, QStringLiteral("date « %1 » illisible"),
                                                     QStringLiteral("unreadable date \"%1\""))
                                                     .arg(r.at(cDate))};
            continue;
        }
        // A zero or negative quantity is refused like an unreadable one.
        if (!odo || !volume || *volume <= 0) {
            log.errors << ImportRowError{
                r.line, tr2(en, QStringLiteral("compteur ou quantité illisible"), QStringLiteral("unreadable odometer or quantity"))};
            continue;
        }
        f.odometer = conv.odometer(*odo);
        f.volume = conv.volume(*volume);
        // The amount is kept as read, with no unit conversion; the per-volume price is converted
        // and kept only when positive.
        if (const auto amount = readNumber(r.at(cAmount), false))
            f.amount = *amount;
        if (const auto price = readNumber(r.at(cPrice), false); price && *price > 0)
            f.price = conv.price(*price);
        // Full: 1 a full tank, 0 a partial one; 2 marks a fill-up whose level the app estimated:
        // the tank was not known full, so it counts as partial.
        const QString full = r.at(cFull);
        f.tank = full == QLatin1String("1") ? kFullTank : kPartialTank;
        // Counted only for the note below; the row stays a partial fill-up.
        if (full == QLatin1String("2"))
            ++levelOnly;
        f.missedBefore = r.at(cMissed) == QLatin1String("1");
        QStringList comment{r.at(cNotes)};
        const auto exclude = readNumber(r.at(cExclude), false);
        // A positive excluded distance adds a comment line with that distance converted, rounded
        // to whole units and followed by the program's distance label.
        if (exclude && *exclude > 0) {
            ++excluded;
            comment << tr2(en, QStringLiteral("Fuelio : %1 %2 exclus du calcul de consommation"),
                           QStringLiteral("Fuelio: %1 %2 excluded from the consumption"))
                           .arg(qRound64(conv.distance(*exclude)))
                           .arg(units.distanceLabel(true));
        }
        // The notes and the exclusion line are joined with blanks dropped, then given CRLF breaks.
        f.comment = multiline(joinLines(comment));
        f.place = r.at(cCity);
        // Counted by the row's own tank unit, while the note below names the first tank's volume
        // header.
        if (v.volume[t] == SourceVolume::Other)
            ++otherUnit;
        // Fills in the amount or the price when only one of them was read.
        completeFigures(f);
        tank[t].fillUps << f;
    }

    // Costs: the app's own "Service" (1) and "Maintenance" (2) types are maintenance, the
    // others expenses of their category; incomes and reminder templates are no costs.
    QHash<QString, QString> categories;
    const Section& cs = sections.value(QStringLiteral("CostCategories"));
    // Maps each cost type id to its category name, for the expenses below.
    for (const CsvRecord& r : cs.rows)
        categories.insert(r.at(cs.header.column(QStringLiteral("CostTypeID"))), r.at(cs.header.column(QStringLiteral("Name"))));
    const Section& costs = sections.value(QStringLiteral("Costs"));
    const Header& ch = costs.header;
    int skipped = 0;
    for (const CsvRecord& r : costs.rows) {
        // Incomes and templates are counted for a note and produce no row.
        if (r.at(ch.column(QStringLiteral("isIncome"))) == QLatin1String("1")
            || r.at(ch.column(QStringLiteral("isTemplate"))) == QLatin1String("1")) {
            ++skipped;
            continue;
        }
        ImportedCost c;
        c.line = r.line;
        c.date = readDate(r.at(ch.column(QStringLiteral("Date"))), QStringLiteral("yyyy-MM-dd"));
        if (!c.date.isValid()) {
            log.errors << ImportRowError{r.line, tr2(en, QStringLiteral("date « %1 » illisible"),
                                                     QStringLiteral("unreadable date \"%1\""))
                                                     .arg(r.at(ch.column(QStringLiteral("Date"))))};
            continue;
        }
        // Costs have no tank number, so they convert with the first tank's units.
        UnitConversion conv{v.distance, v.volume[0], units.distance, units.volume};
        // A missing, unreadable or zero odometer leaves the cost without one.
        if (const auto odo = readNumber(r.at(ch.column(QStringLiteral("Odo"))), false); odo && *odo > 0)
            c.odometer = conv.odometer(*odo);
        const auto amount = readNumber(r.at(ch.column(QStringLiteral("Cost"))), false);
        if (!amount) {
            log.errors << ImportRowError{r.line, tr2(en, QStringLiteral("montant illisible"), QStringLiteral("unreadable amount"))};
            continue;
        }
        c.amount = *amount;
        const QString type = r.at(ch.column(QStringLiteral("CostTypeID")));
        c.maintenance = type == QLatin1String("1") || type == QLatin1String("2");
        // An id missing from CostCategories falls back to the category "Fuelio"; maintenance costs
        // get one too, but costRow does not store it.
        c.category = categories.value(type, QStringLiteral("Fuelio"));
        QStringList comment{r.at(ch.column(QStringLiteral("CostTitle")))};
        // fields.value gives an empty text for a column outside the row, -1 included, so a missing
        // Notes column adds nothing.
        comment << r.fields.value(ch.column(QStringLiteral("Notes")));
        c.comment = multiline(joinLines(comment));
        // Every cost goes to the first tank's vehicle.
        tank[0].costs << c;
    }

    // Settled per tank, so the two tanks' readings are never sorted together.
    missed = settleMissedFillUps(tank[0].fillUps) + settleMissedFillUps(tank[1].fillUps);
    // The first tank's vehicle is always added; writeLog skips it when it has neither fill-ups nor
    // costs.
    log.vehicles << tank[0];
    // The second tank's vehicle is added only when it has fill-ups.
    if (!tank[1].fillUps.isEmpty()) {
        log.vehicles << tank[1];
        log.notes << tr2(en, QStringLiteral("Les pleins du second réservoir vont dans le véhicule « %1 »."),
                         QStringLiteral("The second tank's fill-ups go to the vehicle \"%1\"."))
                         .arg(tank[1].name);
    }
    if (otherUnit > 0)
        log.notes << tr2(en,
                         QStringLiteral("%1 pleins sont en « %2 », sans équivalent en volume : leurs quantités sont "
                                        "reprises telles quelles."),
                         QStringLiteral("%1 fill-ups are in \"%2\", which has no volume equivalent: their quantities "
                                        "are kept as they are."))
                         .arg(otherUnit)
                         .arg(volumeHeader);
    if (missed > 0)
        log.notes << tr2(en,
                         QStringLiteral("%1 pleins suivent un plein oublié : ils commencent une nouvelle mesure, sans "
                                        "consommation."),
                         QStringLiteral("%1 fill-ups follow a missed fill-up: they start a new measure, without "
                                        "consumption."))
                         .arg(missed);
    if (excluded > 0)
        log.notes << tr2(en,
                         QStringLiteral("%1 pleins avaient une distance exclue du calcul par Fuelio ; elle est notée "
                                        "dans leur commentaire."),
                         QStringLiteral("%1 fill-ups had a distance Fuelio left out of the consumption; it is noted in "
                                        "their comment."))
                         .arg(excluded);
    if (levelOnly > 0)
        log.notes << tr2(en, QStringLiteral("%1 pleins au niveau estimé sont repris comme pleins partiels."),
                         QStringLiteral("%1 fill-ups with an estimated level are taken as partial fill-ups."))
                         .arg(levelOnly);
    if (skipped > 0)
        log.notes << tr2(en, QStringLiteral("%1 revenus ou modèles de frais ignorés."),
                         QStringLiteral("%1 incomes or cost templates skipped."))
                         .arg(skipped);
    return log;
}

// Every row is a fill-up: Fuelly exports give no costs here.
ImportedLog parseFuelly(const QString& text, const UnitSet& units)
{
    const bool en = units.english;
    ImportedLog log;
    const QList<CsvRecord> records = parseCsv(text, QLatin1Char(','));
    // An empty text gives a log with no vehicle, note or error.
    if (records.isEmpty())
        return log;
    // The first record is the header; every later non-blank record is a fill-up.
    const Header h(records.first());
    const int cCar = h.column(QStringLiteral("car_name"));
    const int cOdo = h.column(QStringLiteral("odometer"));
    int cVolume = h.column(QStringLiteral("gallons"));
    SourceVolume volumeUnit = SourceVolume::UsGallons;
    if (cVolume < 0) {
        // When one of "litres" and "liters" exists the other is -1, so max picks the one present;
        // with neither it stays -1.
        cVolume = std::max(h.column(QStringLiteral("litres")), h.column(QStringLiteral("liters")));
        volumeUnit = SourceVolume::Litres;
    }
    // A miles or mpg column makes the whole file miles; otherwise it is taken as kilometres.
    const DistanceUnit distance = h.column(QStringLiteral("miles")) >= 0 || h.column(QStringLiteral("mpg")) >= 0
                                      ? DistanceUnit::Miles
                                      : DistanceUnit::Kilometres;
    const int cPrice = h.column(QStringLiteral("price"));
    const int cDate = h.column(QStringLiteral("fuelup_date"));
    const int cNotes = h.column(QStringLiteral("notes"));
    const int cTags = h.column(QStringLiteral("tags"));
    const int cMissed = h.column(QStringLiteral("missed_fuelup"));
    const int cPartial = h.column(QStringLiteral("partial_fuelup"));
    // One conversion serves every row, since the units come from the header alone.
    const UnitConversion conv{distance, volumeUnit, units.distance, units.volume};

    // Vehicles appear in log.vehicles in the order their car names are first met, and byCar maps
    // each name to its index there.
    QMap<QString, int> byCar;  // vehicle index by car name
    int missed = 0;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const CsvRecord& r = records[i];
        if (r.isBlank())
            continue;
        const QString car = r.at(cCar);
        // The vehicle is created before the row is checked, so a car whose rows all fail leaves an
        // empty vehicle, which writeLog skips. Rows with the same car name, the empty one
        // included, share one vehicle.
        if (!byCar.contains(car)) {
            byCar.insert(car, int(log.vehicles.size()));
            log.vehicles << ImportedVehicle{car, {}, {}};
        }
        ImportedFillUp f;
        f.line = r.line;
        const QString dateText = r.at(cDate);
        // US dates, with four- or two-digit years.
        f.date = readDate(dateText, QStringLiteral("M/d/yyyy"));
        // ISO dates are the last format tried; the first valid date wins.
        if (!f.date.isValid())
            f.date = readDate(dateText, QStringLiteral("M/d/yy"));
        if (!f.date.isValid())
            f.date = readDate(dateText, QStringLiteral("yyyy-MM-dd"));
        if (!f.date.isValid()) {
            log.errors << ImportRowError{r.line, tr2(en, QStringLiteral("date « %1 » illisible"),
                                                     QStringLiteral("unreadable date \"%1\""))
                                                     .arg(dateText)};
            continue;
        }
        const auto odo = readNumber(r.at(cOdo), false);
        const auto volume = readNumber(r.at(cVolume), false);
        if (!odo || !volume || *volume <= 0) {
            log.errors << ImportRowError{
                r.line, tr2(en, QStringLiteral("compteur ou volume illisible"), QStringLiteral("unreadable odometer or volume"))};
            continue;
        }
        f.odometer = conv.odometer(*odo);
        f.volume = conv.volume(*volume);
        // The amount comes from the price and quantity as read, before conversion, rounded to
        // cents through qRound64: 3.459 per gallon for 12.5 gallons is 43.2375, stored as 43.24.
        // Without a price, neither a price nor an amount is set.
        if (const auto price = readNumber(r.at(cPrice), false)) {
            f.price = conv.price(*price);
            f.amount = qRound64(*price * *volume * 100.0) / 100.0;
        }
        // Only "1" marks a partial fill-up; any other value is a full tank.
        f.tank = r.at(cPartial) == QLatin1String("1") ? kPartialTank : kFullTank;
        f.missedBefore = r.at(cMissed) == QLatin1String("1");
        // Notes and tags become two comment lines, and a blank one is dropped.
        f.comment = multiline(joinLines({r.at(cNotes), r.at(cTags)}));
        log.vehicles[byCar.value(car)].fillUps << f;
    }
    for (ImportedVehicle& v : log.vehicles)
        missed += settleMissedFillUps(v.fillUps);
    // The conversion note is added when the file's distance unit differs from the program's or its
    // volumes are US gallons, and only when the program uses kilometres or litres.
    if (conv.fromDistance != conv.toDistance || volumeUnit == SourceVolume::UsGallons) {
        if (units.distance == DistanceUnit::Kilometres || units.volume == VolumeUnit::Litres)
            log.notes << tr2(en, QStringLiteral("Distances, volumes et prix convertis dans les unités du programme."),
                             QStringLiteral("Distances, volumes and prices converted to the program's units."));
    }
    if (missed > 0)
        log.notes << tr2(en,
                         QStringLiteral("%1 pleins suivent un plein oublié : ils commencent une nouvelle mesure, sans "
                                        "consommation."),
                         QStringLiteral("%1 fill-ups follow a missed fill-up: they start a new measure, without "
                                        "consumption."))
                         .arg(missed);
    return log;
}

}  // namespace kt
