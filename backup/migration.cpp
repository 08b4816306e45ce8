/*
 * Converts an older generation's backup into the current database. migrateOldBackup reads the
 * table files from the backup folder or, for a compressed backup, from a temporary folder filled
 * by extractTables. In one write transaction it empties the fill-up, vehicle and alert tables,
 * then runs a TableMigration over each table file in name order. Each file becomes one vehicle
 * named after its base name, and its rows are sent by their Type column to inserts into PLEINS,
 * ALERTES and DEPENSES. The value helpers coerce each field and throw MigrationError with the file
 * and row, and the first error ends the migration.
 */
#include "backup/migration.h"

#include "core/database.h"
#include "platform/firebird/firebird.h"
#include "platform/paradox/paradox_table.h"
#include "platform/zip/zip_archive.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace kt {

namespace {

using paradox::Table;

// The companion files a table needs beside it, as the older program extracted them.
bool isTableFile(const QString& name)
{
    static const char* const kExtensions[] = {".db", ".mb", ".px", ".val", ".xg0", ".yg0"};
    for (const char* extension : kExtensions) {
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void extractTables(const QString& archive, const QString& target)
{
    // A ZipError from opening, listing or extracting becomes an Archive error naming the archive
    // file, with row 0.
    try {
        ZipReader reader(archive);
        const QStringList names = reader.entryNames();
        for (int i = 0; i < names.size(); ++i) {
            const QString& name = names.at(i);
            // Only bare names: an entry never reaches outside the temporary folder.
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.'))
                || !isTableFile(name) || !reader.isPlainFile(i))
                continue;
            // Entries with another extension, a path or a non-plain type are skipped rather than
            // failing the extraction.
            reader.extract(i, QDir(target).filePath(name));
        }
    } catch (const ZipError& e) {
        throw MigrationError(MigrationError::Kind::Archive, QFileInfo(archive).fileName(), 0, e.message());
    }
}

// The tables of a folder in directory order (by name, letters of either case alike).
QStringList tableFiles(const QString& folder)
{
    QStringList tables;
    // Only names ending in .db, in either case, are converted, and this sort fixes the order in
    // which vehicles receive their keys.
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
            tables << name;
    }
    return tables;
}

// Each reading fault maps to the kind of the same name; Damaged, and any value the switch does not
// list, become Damaged.
MigrationError::Kind tableFault(paradox::TableError::Kind kind)
{
    using K = paradox::TableError::Kind;
    switch (kind) {
    case K::Unreadable: return MigrationError::Kind::Unreadable;
    case K::NotATable: return MigrationError::Kind::NotATable;
    case K::Truncated: return MigrationError::Kind::Truncated;
    case K::Protected: return MigrationError::Kind::Protected;
    case K::Damaged: break;
    }
    return MigrationError::Kind::Damaged;
}

struct OilChangeSettings {
    QVariant months, kilometres;         // ALERTE_MOIS, ALERTE_KILO
    bool byDistance = false, byDate = false;
    QVariant everyKilometres, everyMonths;  // FREQ_KILO, FREQ_MOIS
};

// Converts the rows of one table inside the migration's transaction.
class TableMigration {
public:
    // Keeps references to the transaction, table, category set and label, so it must not outlive
    // the loop iteration that creates it; the category set is shared by all tables of one
    // migration.
    TableMigration(WriteTransaction& tx, const Table& table, QString file, QString vehicle, QSet<QString>& categories,
                   const QString& oilChangeLabel)
        : m_tx(tx), m_table(table), m_file(std::move(file)), m_vehicle(std::move(vehicle)), m_categories(categories),
          m_oilChangeLabel(oilChangeLabel)
    {
    }

    void run()
    {
        {
            // The key comes from the generator before the vehicle is inserted so that vehicle()
            // can update this row by CLE; the Query is destroyed before the insert runs.
            Query key = m_tx.query(QStringLiteral("SELECT GEN_ID(GEN_VEHICULES_ID, 1) FROM RDB$DATABASE"));
            key.next();
            m_vehicleKey = key->integer(0);
        }
        m_tx.execute(QStringLiteral("INSERT INTO VEHICULES (CLE, NOM) VALUES (?, ?)"), {m_vehicleKey, m_vehicle});
        // A table without a Type column converts no rows, though its vehicle is still inserted.
        const int type = m_table.fieldIndex(QStringLiteral("Type"));
        for (int i = 0; i < m_table.rowCount(); ++i) {
            // m_row is one-based and is the row every MigrationError from this row reports.
            m_row = i + 1;
            m_values = m_table.row(i);
            const QVariant kind = type < 0 ? QVariant() : integer(QStringLiteral("Type"));
            // Rows with an empty Type are skipped, and kinds other than 0, -1, 1, 2 and 3 are
            // ignored by the switch.
            if (kind.isNull())
                continue;
            try {
                switch (kind.toLongLong()) {
                case 0: vehicle(); break;
                case -1: alert(); break;
                case 1: fillUp(); break;
                case 2: maintenance(); break;
                case 3: expense(); break;
                default: break;
                }
            } catch (const fb::TextEncodingError& e) {
                throw MigrationError(MigrationError::Kind::Text, m_file, m_row, e.text());
            } catch (const fb::DatabaseError& e) {
                throw MigrationError(MigrationError::Kind::Database, m_file, m_row, e.message());
            }
        }
    }

private:
    QVariant raw(const QString& name) const
    {
        const int index = m_table.fieldIndex(name);
        // A column the table lacks reads as a null QVariant, which each helper treats as an empty
        // value.
        return index < 0 ? QVariant() : m_values[size_t(index)];
    }

    [[noreturn]] void badValue(const QString& name) const
    {
        throw MigrationError(MigrationError::Kind::Value, m_file, m_row, name);
    }

    // An INTEGER column's value: numbers are rounded, text must read as a number.
    QVariant integer(const QString& name) const
    {
        const QVariant v = raw(name);
        double number = 0;
        switch (v.typeId()) {
        case QMetaType::UnknownType: return {};
        case QMetaType::Bool: return qint64(v.toBool() ? 1 : 0);
        case QMetaType::LongLong: number = double(v.toLongLong()); break;
        case QMetaType::Double: number = v.toDouble(); break;
        case QMetaType::QString: {
            const QString text = v.toString().trimmed();
            if (text.isEmpty())
                return {};
            bool ok = false;
            // A decimal comma is accepted, so "12,6" reads as 12.6 and rounds to 13.
            number = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                badValue(name);
            break;
        }
        default: badValue(name);
        }
        // Values that are not finite or lie beyond the 32-bit range are refused, even though the
        // result is returned as a 64-bit integer.
        if (!std::isfinite(number) || std::abs(number) > double(std::numeric_limits<qint32>::max()))
            badValue(name);
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(number));
    }

    // A FLOAT column's value.
    QVariant number(const QString& name) const
    {
        const QVariant v = raw(name);
        switch (v.typeId()) {
        case QMetaType::UnknownType: return {};
        case QMetaType::LongLong:
        // Integers are widened to double; any other type, such as a date, is refused below.
        case QMetaType::Double: return v.toDouble();
        case QMetaType::QString: {
            const QString text = v.toString().trimmed();
            if (text.isEmpty())
                return {};
            bool ok = false;
            const double d = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok || !std::isfinite(d))
                badValue(name);
            return d;
        }
        default: badValue(name);
        }
    }

    QVariant text(const QString& name) const
    {
        const QVariant v = raw(name);
        switch (v.typeId()) {
        case QMetaType::UnknownType: return {};
        case QMetaType::QString: return v.toString();
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Bool: return v.toString();
        case QMetaType::QByteArray: {
            // Text kept in a binary field; a picture is no text.
            const QByteArray bytes = v.toByteArray();
            // Bytes containing a NUL count as binary and give null; other bytes are decoded from
            // Windows-1252.
            return bytes.isEmpty() || bytes.contains('\0') ? QVariant() : QVariant(fb::fromWindows1252(bytes));
        }
        default: badValue(name);
        }
    }

    QVariant date(const QString& name) const
    {
        const QVariant v = raw(name);
        // A date-time keeps only its date; any other non-null type is refused.
        if (v.typeId() == QMetaType::QDate)
            return v.toDate();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (v.isNull())
            return {};
        badValue(name);
    }

    // 1 or 0 from a logical, number or text field; fallback when empty.
    int flag(const QString& name, int fallback) const
    {
        const QVariant v = raw(name);
        switch (v.typeId()) {
        case QMetaType::UnknownType: return fallback;
        case QMetaType::Bool: return v.toBool() ? 1 : 0;
        case QMetaType::LongLong:
        case QMetaType::Double: return v.toDouble() != 0 ? 1 : 0;
        case QMetaType::QString: {
            const QString t = v.toString().trimmed().toLower();
            if (t.isEmpty())
                return fallback;
            static const QStringList kYes = {QStringLiteral("1"), QStringLiteral("t"), QStringLiteral("true"),
                                            QStringLiteral("y"), QStringLiteral("yes"), QStringLiteral("o"),
                                            QStringLiteral("oui"), QStringLiteral("v"), QStringLiteral("vrai")};
            // Any text outside this list, such as "0" or "non", reads as 0.
            return kYes.contains(t) ? 1 : 0;
        }
        default: badValue(name);
        }
    }

    // The picture of a record: the bytes of a graphic or binary field, or a text the
    // database can hold; anything else is left out.
    QVariant image(const QString& name) const
    {
        const QVariant v = raw(name);
        if (v.typeId() == QMetaType::QByteArray)
            return v.toByteArray().isEmpty() ? QVariant() : v;
        // A text is stored as Windows-1252 bytes only when every character fits; a text that does
        // not fit is dropped without an error.
        if (v.typeId() == QMetaType::QString && !v.toString().isEmpty() && fb::fitsWindows1252(v.toString()))
            return fb::toWindows1252OrThrow(v.toString());
        return {};
    }

    OilChangeSettings settings(const QString& lines) const
    {
        OilChangeSettings s;
        // CR LF and lone CR are turned into LF first. Each line is then a two-letter key, one
        // separator character and the value, so "PK=5000" sets kilometres to 5000; short lines and
        // unknown keys are ignored.
        const QStringList all = QString(lines).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                    .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                    .split(QLatin1Char('\n'));
        for (const QString& line : all) {
            const QString key = line.left(2);
            const QString value = line.mid(3);
            const auto integerValue = [&]() -> QVariant {
                bool ok = false;
                const int n = value.trimmed().toInt(&ok);
                // A non-integer value for a numeric key aborts the migration with a Setting error
                // that names the whole line.
                if (!ok)
                    throw MigrationError(MigrationError::Kind::Setting, m_file, m_row, line);
                return qint64(n);
            };
            if (key == QLatin1String("PD"))
                s.months = integerValue();
            else if (key == QLatin1String("PK"))
                s.kilometres = integerValue();
            else if (key == QLatin1String("AK"))
                s.byDistance = value == QLatin1String("1");
            else if (key == QLatin1String("AD"))
                s.byDate = value == QLatin1String("1");
            else if (key == QLatin1String("VK"))
                s.everyKilometres = integerValue();
            else if (key == QLatin1String("VD"))
                s.everyMonths = integerValue();
        }
        return s;
    }

    void vehicle()
    {
        // In the row of Type 0, commentaires1 holds the oil change settings, Type_depense the
        // registration and commentaires2 the comments.
        const OilChangeSettings s = settings(text(QStringLiteral("commentaires1")).toString());
        m_tx.execute(QStringLiteral("UPDATE VEHICULES SET IMMATRICULATION = ?, ALERTE_MOIS = ?, ALERTE_KILO = ?,"
                                    " COMMENTAIRES = ? WHERE CLE = ?"),
                     {text(QStringLiteral("Type_depense")), s.months, s.kilometres, text(QStringLiteral("commentaires2")),
                      m_vehicleKey});
        // Appended even when neither check is set: kind 30 is kept and never evaluated.
        const int kind = 30 + (s.byDistance ? 1 : 0) + (s.byDate ? 2 : 0);
        // TYPE is 31 for distance only, 32 for date only and 33 for both checks. Like every other
        // insert here, the alert names its vehicle by name, not by key.
        m_tx.execute(QStringLiteral("INSERT INTO ALERTES (VEHICULE, NOM, NEXT_KILOMETRAGE, NEXT_DATE, TYPE,"
                                    " FREQ_KILO, FREQ_MOIS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {m_vehicle, m_oilChangeLabel, integer(QStringLiteral("kilometrage2")),
                      date(QStringLiteral("date2")), kind, s.everyKilometres, s.everyMonths});
    }

    void alert()
    {
        // The integer part of the old kind.
        const QVariant rawKind = number(QStringLiteral("type_huile"));
        // An empty type_huile counts as kind 0, which matches no case below and leaves the
        // frequencies and the next reading null.
        const double kindNumber = rawKind.isNull() ? 0.0 : std::trunc(rawKind.toDouble());
        if (std::abs(kindNumber) > double(std::numeric_limits<qint32>::max()))
            badValue(QStringLiteral("type_huile"));
        const int kind = int(kindNumber);
        const QVariant reading = integer(QStringLiteral("kilometrage"));
        const QVariant second = integer(QStringLiteral("kilometrage2"));
        const QVariant secondOrZero = second.isNull() ? QVariant(qint64(0)) : second;
        QVariant freqKilo, freqMois, next;
        // 11: frequency in km from kilometrage, next reading from kilometrage2 or 0. 12: frequency
        // 0, next reading from kilometrage. 21 and 22: next value from kilometrage, and the month
        // frequency from kilometrage2 or 0, or from 0 for 22.
        switch (kind) {
        case 11: freqKilo = reading; next = secondOrZero; break;
        case 12: freqKilo = qint64(0); next = reading; break;
        case 21: next = reading; freqMois = secondOrZero; break;
        case 22: next = reading; freqMois = qint64(0); break;
        default: break;
        }
        // Kinds outside these four are still inserted, with their kind number and null values.
        m_tx.execute(QStringLiteral("INSERT INTO ALERTES (NOM, VEHICULE, TYPE, NEXT_DATE, FREQ_KILO, FREQ_MOIS,"
                                    " NEXT_KILOMETRAGE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {text(QStringLiteral("commentaires1")), m_vehicle, kind, date(QStringLiteral("date2")), freqKilo,
                      freqMois, next});
    }

    void fillUp()
    {
        // Vidange falls back to 1 when empty here, while maintenance() falls back to 0.
        m_tx.execute(QStringLiteral("INSERT INTO PLEINS (TYPE_PLEIN, VEHICULE, KILOMETRAGE, DATE1, PRIX_LITRE,"
                                    " NB_LITRES, MONTANT, VIDANGE, COMMENTAIRES, IMAGE)"
                                    " VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {m_vehicle, integer(QStringLiteral("kilometrage")), date(QStringLiteral("Date")),
                      number(QStringLiteral("Prixlitre_plein")), number(QStringLiteral("litres_plein")),
                      number(QStringLiteral("Montant")), flag(QStringLiteral("Vidange"), 1),
                      text(QStringLiteral("Commentaires1")), image(QStringLiteral("Commentaires2"))});
    }

    void maintenance()
    {
        m_tx.execute(QStringLiteral("INSERT INTO PLEINS (TYPE_PLEIN, VEHICULE, KILOMETRAGE, MONTANT, VIDANGE,"
                                    " FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS, DATE1, TYPE_HUILE, COMMENTAIRES, IMAGE)"
                                    " VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {m_vehicle, integer(QStringLiteral("kilometrage")), number(QStringLiteral("Montant")),
                      flag(QStringLiteral("Vidange"), 0), flag(QStringLiteral("filtre_huile"), 0),
                      flag(QStringLiteral("filtre_air"), 0), flag(QStringLiteral("filtre_gas"), 0),
                      date(QStringLiteral("Date")), integer(QStringLiteral("type_huile")),
                      text(QStringLiteral("Commentaires1")), image(QStringLiteral("Commentaires2"))});
    }

    void expense()
    {
        // The category is inserted with the fill-up row exactly as read, and its text is then
        // reused for the category list.
        const QVariant category = text(QStringLiteral("type_depense"));
        m_tx.execute(QStringLiteral("INSERT INTO PLEINS (TYPE_PLEIN, VEHICULE, KILOMETRAGE, DATE1, TYPE_DEPENSE,"
                                    " MONTANT, COMMENTAIRES, IMAGE) VALUES (3, ?, ?, ?, ?, ?, ?, ?)"),
                     {m_vehicle, integer(QStringLiteral("kilometrage")), date(QStringLiteral("Date")), category,
                      number(QStringLiteral("Montant")), text(QStringLiteral("Commentaires1")),
                      image(QStringLiteral("Commentaires2"))});
        // A blank category is no category: nothing to add to the list.
        const QString name = category.toString();
        // The set starts from the categories already in DEPENSES, so each name is added only once;
        // matching is exact, so names differing in case or spacing become separate entries.
        if (!name.trimmed().isEmpty() && !m_categories.contains(name)) {
            m_tx.execute(QStringLiteral("INSERT INTO DEPENSES (DEPENSE) VALUES (?)"), {name});
            m_categories.insert(name);
        }
    }

    WriteTransaction& m_tx;
    const Table& m_table;
    QString m_file;
    QString m_vehicle;
    QSet<QString>& m_categories;
    const QString& m_oilChangeLabel;
    qint64 m_vehicleKey = 0;
    int m_row = 0;
    std::vector<QVariant> m_values;
};

}  // namespace

int migrateOldBackup(TDataModule1& db, const MigrationRequest& request, const MigrationProgressFn& progress)
{
    QString source = request.folder;
    QTemporaryDir extracted;  // removed when this returns or throws
    // The tables are then read from the temporary copy, and a failure to create it is reported as
    // an Archive error naming the archive.
    if (request.compressed) {
        if (!extracted.isValid())
            throw MigrationError(MigrationError::Kind::Archive, QFileInfo(request.archive).fileName(), 0,
                                 extracted.errorString());
        extractTables(request.archive, extracted.path());
        source = extracted.path();
    }
    const QStringList files = tableFiles(source);
    // When there is no table file, nothing is deleted and the current data stays as it is.
    if (files.isEmpty())
        return 0;

    db.transaction([&](WriteTransaction& tx) {
        // Fill-ups, vehicles and alerts are emptied; expense categories are kept and only added
        // to.
        tx.execute(QStringLiteral("DELETE FROM PLEINS"));
        tx.execute(QStringLiteral("DELETE FROM VEHICULES"));
        tx.execute(QStringLiteral("DELETE FROM ALERTES"));
        QSet<QString> categories;
        {
            Query rows = tx.query(QStringLiteral("SELECT DEPENSE FROM DEPENSES"));
            while (rows.next())
                categories.insert(rows->text(0));
        }
        for (const QString& file : files) {
            if (progress)
                progress(file);
            // The vehicle name is the file name up to its first dot: "car1.DB" gives "car1".
            const QString vehicle = file.section(QLatin1Char('.'), 0, 0);
            try {
                const Table table = Table::open(QDir(source).filePath(file));
                // Errors that run does not wrap itself, such as opening the table or inserting the
                // vehicle, are reported here with row 0.
                TableMigration(tx, table, file, vehicle, categories, request.oilChangeLabel).run();
            } catch (const paradox::TableError& e) {
                throw MigrationError(tableFault(e.kind()), file, 0, e.message());
            } catch (const fb::TextEncodingError& e) {
                throw MigrationError(MigrationError::Kind::Text, file, 0, e.text());
            } catch (const fb::DatabaseError& e) {
                throw MigrationError(MigrationError::Kind::Database, file, 0, e.message());
            }
        }
    });
    // These run only when the transaction returns without throwing; the count returned is the
    // number of table files converted.
    db.closeTables();
    db.openTables();
    return int(files.size());
}

}  // namespace kt
