/*
 * Turns an app export into new vehicles and their rows. detectAppImportFormat picks the format
 * from the file's name and first bytes, importAppExport has the matching parser build an
 * ImportedLog in memory, and writeLog stores that log in a single transaction. appImportReport
 * then sums up the result. The parsers share settleMissedFillUps and completeFigures, which adjust
 * fill-ups before anything is written. Parse errors and the rows the database refuses end in one
 * error list sorted by line, and a failing transaction propagates without touching the caller's
 * result.
 */
#include "logbook/app_import.h"

#include "core/database.h"
#include "entries/entry_repository.h"
#include "logbook/app_import_apps.h"
#include "logbook/app_import_csv.h"
#include "logbook/workbook_import.h"
#include "platform/firebird/firebird.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>

namespace kt {

namespace {

QString tr2(bool english, const QString& french, const QString& englishText) { return english ? englishText : french; }

// The width of the text columns written here: places and expense categories are cut to it, and
// vehicle names to 4 characters less, so a name from vehicleNameFrom has at most 46.
constexpr int kNameLength = 50;
// appImportReport lists at most this many error lines; the others are only counted in one closing
// line.
constexpr int kReportedErrors = 10;

// A name the vehicles table takes: no "." nor "'", characters the logbook can store, room
// left for the number a taken name gets.
QString vehicleNameFrom(QString name)
{
    // Example: " My App's Car. 2 " loses its dot and quote, then simplified() collapses the
    // spaces, giving "My Apps Car 2".
    name.remove(QLatin1Char('.'));
    name.remove(QLatin1Char('\''));
    for (const QString& c : fb::unstorableCharacters(name))
        name.remove(c);
    name = name.simplified();
    // left() can end on a space that simplified() left inside the name, hence the last trim.
    return name.left(kNameLength - 4).trimmed();
}

// A text column of 50 characters.
QString fitted(const QString& text) { return text.left(kNameLength); }

// The whole file is read and decoded at once; the parsers then work on the decoded text alone.
QString readFile(const QString& path, bool english)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppImportError(tr2(english, QStringLiteral("Impossible de lire %1 : %2."), QStringLiteral("Cannot read %1: %2."))
                                 .arg(path, file.errorString()));
    return decodeCsvBytes(file.readAll());
}

EntryRow fillUpRow(const ImportedFillUp& f, const QString& vehicle)
{
    EntryRow row;
    row.kind = kKindFillUp;
    row.vehicle = vehicle;
    row.odometer = f.odometer;
    row.date = f.date;
    row.volume = f.volume;
    row.price = f.price;
    row.amount = f.amount;
    // The fill-up's tank state (full, partial, or full after a missed fill-up) is stored in the
    // row's vidange field.
    row.vidange = f.tank;
    // An empty comment leaves the row's comment as EntryRow starts it.
    if (!f.comment.isEmpty())
        row.comment = f.comment;
    row.place = fitted(f.place);
    return row;
}

EntryRow costRow(const ImportedCost& c, const QString& vehicle)
{
    EntryRow row;
    row.kind = c.maintenance ? kKindMaintenance : kKindExpense;
    row.vehicle = vehicle;
    row.odometer = c.odometer;
    row.date = c.date;
    row.amount = c.amount;
    // Maintenance rows get the four flags at 0 and no category; expense rows get the category
    // instead, cut to 50 characters.
    if (c.maintenance) {
        row.vidange = 0;
        row.filtreHuile = 0;
        row.filtreAir = 0;
        row.filtreGas = 0;
    } else {
        row.typeDepense = fitted(c.category);
    }
    if (!c.comment.isEmpty())
        row.comment = c.comment;
    return row;
}

QString storeError(const fb::DatabaseError& e, bool english)
{
    // A text the encoding refuses is reported by the characters it cannot store, joined by spaces;
    // any other database error is reported by its own message.
    if (const auto* text = dynamic_cast<const fb::TextEncodingError*>(&e))
        return tr2(english, QStringLiteral("caractères impossibles à enregistrer : %1"),
                   QStringLiteral("characters that cannot be stored: %1"))
            .arg(fb::unstorableCharacters(text->text()).join(QLatin1Char(' ')));
    return tr2(english, QStringLiteral("refusé par la base : %1"), QStringLiteral("refused by the database: %1")).arg(e.message());
}

// Writes every vehicle of the log, its rows and the expense categories it needs in one
// transaction. A row the database refuses is undone alone and listed; a vehicle left
// without any row is not kept.
void writeLog(TDataModule1& db, const ImportedLog& log, bool english, AppImportResult& result)
{
    // Built apart and copied into result only after the transaction returns, so a failed
    // transaction leaves result as it was.
    AppImportResult r;
    // Parse errors come first; store errors are appended to them, and all are sorted by line
    // below.
    r.errors = log.errors;
    r.notes = log.notes;
    db.transaction([&](WriteTransaction& tx) {
        // Holds the expense categories already stored, plus each one this import adds, so a
        // category is inserted once however many rows name it.
        QSet<QString> categories;
        {
            Query q = tx.query(QStringLiteral("SELECT DEPENSE FROM DEPENSES"));
            while (q.next())
                categories.insert(q->text(0));
        }
        for (const ImportedVehicle& v : log.vehicles) {
            // A vehicle with neither fill-ups nor costs creates no vehicle row at all.
            if (v.fillUps.isEmpty() && v.costs.isEmpty())
                continue;
            // createVehicleForImport returns the name actually stored, and every row of this
            // vehicle uses that name.
            const QString name = createVehicleForImport(tx, vehicleNameFrom(v.name));
            int written = 0;
            // Counts the rows stored for this vehicle. A refused row adds its line and reason to
            // the errors, and the loop goes on with the next row.
            auto insert = [&](const EntryRow& row, int line) {
                try {
                    insertEntry(tx, row);
                    ++written;
                    return true;
                } catch (const fb::DatabaseError& e) {
                    r.errors << ImportRowError{line, storeError(e, english)};
                    return false;
                }
            };
            for (const ImportedFillUp& f : v.fillUps)
                if (insert(fillUpRow(f, name), f.line))
                    ++r.fillUps;
            for (const ImportedCost& c : v.costs) {
                const EntryRow row = costRow(c, name);
                // A new category is inserted before its expense row. If that insert fails, the row
                // is listed and not written, since its category is not stored.
                if (!c.maintenance && !row.typeDepense.isEmpty() && !categories.contains(row.typeDepense)) {
                    try {
                        tx.execute(QStringLiteral("INSERT INTO DEPENSES (DEPENSE) VALUES (?)"), {row.typeDepense});
                        categories.insert(row.typeDepense);
                    } catch (const fb::DatabaseError& e) {
                        r.errors << ImportRowError{c.line, storeError(e, english)};
                        continue;
                    }
                }
                if (insert(row, c.line))
                    ++r.costs;
            }
            // Every row of the vehicle was refused: its vehicle row is removed inside the same
            // transaction, and it is not reported as created.
            if (written == 0)
                tx.execute(QStringLiteral("DELETE FROM VEHICULES WHERE NOM=?"), {name});
            else
                r.vehicles << name;
        }
    });
    // Parse and store errors are merged here; std::sort does not keep the order of errors on the
    // same line.
    std::sort(r.errors.begin(), r.errors.end(),
              [](const ImportRowError& a, const ImportRowError& b) { return a.line < b.line; });
    result = r;
}

}  // namespace

// Sorts pointers rather than the list, so the fill-ups keep their file order while being walked by
// odometer; stable_sort keeps file order among equal readings. Example: readings 100 full, 200
// missed and partial, 300 full leave 200 partial, mark 300 kFullAfterMissed and return 1.
int settleMissedFillUps(QList<ImportedFillUp>& fillUps)
{
    QList<ImportedFillUp*> byOdometer;
    for (ImportedFillUp& f : fillUps)
        byOdometer << &f;
    std::stable_sort(byOdometer.begin(), byOdometer.end(),
                     [](const ImportedFillUp* a, const ImportedFillUp* b) { return a->odometer < b->odometer; });
    int marked = 0;
    bool pending = false;
    for (ImportedFillUp* f : byOdometer) {
        // pending carries across partial fill-ups until a non-partial one takes the mark, so
        // several missed flags before that one give a single mark.
        pending = pending || f->missedBefore;
        if (pending && f->tank != kPartialTank) {
            f->tank = kFullAfterMissed;
            ++marked;
            pending = false;
        }
    }
    return marked;
}

// Fills whichever of amount and price is absent, from the other and the volume; nothing changes
// when both or neither are present or the volume is not positive. Example: a price of 1.859 and a
// volume of 40.5 give an amount of 75.29 (75.2895 rounded to cents); an amount of 60 and a volume
// of 40 give a price of 1.5 (rounded to three decimals).
void completeFigures(ImportedFillUp& f)
{
    if (!f.amount && f.price && f.volume > 0)
        f.amount = std::round(*f.price * f.volume * 100.0) / 100.0;
    else if (!f.price && f.amount && f.volume > 0)
        f.price = std::round(*f.amount / f.volume * 1000.0) / 1000.0;
}

AppImportFormat detectAppImportFormat(const QString& path)
{
    if (isWorkbookFileName(path))
        return AppImportFormat::Workbook;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return AppImportFormat::Unknown;
    // Only the first 4096 bytes are read and decoded for the content tests.
    const QString head = decodeCsvBytes(file.read(4096));
    if (looksLikeFuelio(head))
        return AppImportFormat::Fuelio;
    if (looksLikeFuelly(head))
        return AppImportFormat::Fuelly;
    // A ".csv" file whose first bytes are blank text is Unknown.
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) && !head.trimmed().isEmpty())
        return AppImportFormat::PlainCsv;
    return AppImportFormat::Unknown;
}

PlainCsvTable readPlainCsvFile(const QString& path, bool english) { return readPlainCsv(readFile(path, english)); }

AppImportResult importAppExport(TDataModule1& db, const QString& path, AppImportFormat format, const UnitSet& units,
                                const PlainCsvMapping* mapping)
{
    const bool en = units.english;
    ImportedLog log;
    switch (format) {
    case AppImportFormat::Fuelio:
        log = parseFuelio(readFile(path, en), units);
        break;
    case AppImportFormat::Fuelly:
        log = parseFuelly(readFile(path, en), units);
        break;
    case AppImportFormat::PlainCsv: {
        const PlainCsvTable table = readPlainCsvFile(path, en);
        // The three required columns are checked whether the mapping was given or guessed; a
        // negative index means the column is absent.
        const PlainCsvMapping m = mapping ? *mapping : guessPlainCsvMapping(table);
        if (m.date < 0 || m.odometer < 0 || m.volume < 0)
            throw AppImportError(tr2(en, QStringLiteral("Les colonnes de la date, du compteur et du volume sont nécessaires."),
                                     QStringLiteral("The date, odometer and volume columns are needed.")));
        // The parser gets the file's complete base name: "car.export.csv" gives "car.export".
        log = parsePlainCsv(table, m, QFileInfo(path).completeBaseName(), en);
        break;
    }
    // Unknown and Workbook both end here, so a workbook cannot be imported through this function.
    default:
        throw AppImportError(tr2(en, QStringLiteral("%1 n'est pas un export d'application reconnu."),
                                 QStringLiteral("%1 is not an app export this program knows."))
                                 .arg(path));
    }
    AppImportResult result;
    writeLog(db, log, en, result);
    return result;
}

QString appImportReport(const AppImportResult& r, bool english)
{
    QStringList lines;
    if (!r.vehicles.isEmpty())
        lines << tr2(english, QStringLiteral("Véhicules créés : %1"), QStringLiteral("Vehicles created: %1"))
                     .arg(r.vehicles.join(QStringLiteral(", ")));
    // The counts line is always present, even when nothing was imported.
    lines << tr2(english, QStringLiteral("%1 pleins importés, %2 entretiens et dépenses importés, %3 lignes en erreur"),
                 QStringLiteral("%1 fill-ups imported, %2 maintenance and expenses imported, %3 rows in error"))
                 .arg(r.fillUps)
                 .arg(r.costs)
                 .arg(r.errors.size());
    lines += r.notes;
    // Example: 13 errors print the first 10 by line, then one line saying "and 3 more rows in
    // error".
    for (qsizetype i = 0; i < r.errors.size() && i < kReportedErrors; ++i)
        lines << tr2(english, QStringLiteral("Ligne %1 : %2"), QStringLiteral("Line %1: %2"))
                     .arg(r.errors[i].line)
                     .arg(r.errors[i].reason);
    if (r.errors.size() > kReportedErrors)
        lines << tr2(english, QStringLiteral("… et %1 autres lignes en erreur"), QStringLiteral("… and %1 more rows in error"))
                     .arg(r.errors.size() - kReportedErrors);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace kt
