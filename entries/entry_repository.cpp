/*
 * Maps one PLEINS row to and from EntryRow. loadEntry reads the columns by position. Insert and
 * update bind their values by position through valuesOf, whose sixteen entries run from VEHICULE
 * to LIEU in the order both statements share. Insert puts TYPE_PLEIN before them and IMAGE after;
 * update may add IMAGE and always ends with the key. Unset optionals, empty texts, an invalid date
 * and an empty image are written as NULL.
 */
#include "entries/entry_repository.h"

#include "core/database.h"

#include <QVariant>

namespace kt {

namespace {

template <typename T>
QVariant orNull(const std::optional<T>& value)
{
    // An unset optional gives a default, invalid QVariant, the same value the empty texts and the
    // invalid date map to.
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

template <typename T>
std::optional<T> optionalOf(fb::ResultSet& row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.value(column).value<T>();
}

// Column order shared by the statements below.
QVariantList valuesOf(const EntryRow& r)
{
    // This order must match both the INSERT column list after TYPE_PLEIN and the UPDATE SET list,
    // so a new column means changing all three together. The comment goes NULL only when it is a
    // null QString, so an empty but non-null comment is stored as empty text.
    return {r.vehicle.isEmpty() ? QVariant() : QVariant(r.vehicle),
            orNull(r.odometer),
            r.date.isValid() ? QVariant(r.date) : QVariant(),
            orNull(r.volume),
            orNull(r.price),
            orNull(r.vidange),
            orNull(r.typeHuile),
            orNull(r.filtreHuile),
            orNull(r.filtreAir),
            orNull(r.filtreGas),
            textOrNull(r.typeDepense),
            orNull(r.amount),
            r.comment.isNull() ? QVariant() : QVariant(r.comment),
            textOrNull(r.driver),
            textOrNull(r.route),
            textOrNull(r.place)};
}

}  // namespace

std::optional<EntryRow> loadEntry(TDataModule1& db, int key)
{
    Query q = db.query(QStringLiteral(
        "SELECT TYPE_PLEIN, VEHICULE, KILOMETRAGE, DATE1, NB_LITRES, PRIX_LITRE, VIDANGE, TYPE_HUILE,\n"
        "FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS, TYPE_DEPENSE, MONTANT, COMMENTAIRES, IMAGE, CHAUFFEUR,\n"
        "TYPE_PARCOURS, LIEU FROM PLEINS\n"
        "WHERE (CLE=?)"),
                       {key});
    // No row with that key yields nothing rather than a default row.
    if (!q.next())
        return std::nullopt;
    fb::ResultSet& row = q.row();
    EntryRow r;
    r.kind = int(row.integer(0));
    r.vehicle = row.text(1);
    r.odometer = optionalOf<qint64>(row, 2);
    r.date = row.date(3);
    r.volume = optionalOf<double>(row, 4);
    r.price = optionalOf<double>(row, 5);
    r.vidange = optionalOf<int>(row, 6);
    r.typeHuile = optionalOf<int>(row, 7);
    r.filtreHuile = optionalOf<int>(row, 8);
    r.filtreAir = optionalOf<int>(row, 9);
    r.filtreGas = optionalOf<int>(row, 10);
    r.typeDepense = row.text(11);
    r.amount = optionalOf<double>(row, 12);
    // A NULL comment stays a null QString, which valuesOf writes back as NULL, so an edit that
    // leaves the comment untouched keeps it NULL instead of empty text.
    if (!row.isNull(13))
        r.comment = row.text(13);
    r.image = row.bytes(14);
    r.driver = row.text(15);
    r.route = row.text(16);
    r.place = row.text(17);
    return r;
}

namespace {

// Eighteen placeholders: TYPE_PLEIN, the sixteen values of valuesOf, then IMAGE, in the order
// insertValues builds them.
const QString kInsertEntry = QStringLiteral(
    "INSERT INTO PLEINS (TYPE_PLEIN, VEHICULE, KILOMETRAGE, DATE1, NB_LITRES, PRIX_LITRE, VIDANGE,\n"
    "TYPE_HUILE, FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS, TYPE_DEPENSE, MONTANT, COMMENTAIRES,\n"
    "CHAUFFEUR, TYPE_PARCOURS, LIEU, IMAGE)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

QVariantList insertValues(const EntryRow& row)
{
    // kind leads because the column list starts with TYPE_PLEIN.
    QVariantList values{row.kind};
    values += valuesOf(row);
    values << (row.image.isEmpty() ? QVariant() : QVariant(row.image));
    return values;
}

}  // namespace

// One overload runs the statement straight on the database, the other inside the caller's
// transaction; both bind the same values.
void insertEntry(TDataModule1& db, const EntryRow& row) { db.execute(kInsertEntry, insertValues(row)); }

void insertEntry(WriteTransaction& tx, const EntryRow& row) { tx.execute(kInsertEntry, insertValues(row)); }

void updateEntry(TDataModule1& db, int key, const EntryRow& row, bool writeImage)
{
    QString sql = QStringLiteral(
        "UPDATE PLEINS SET VEHICULE=?, KILOMETRAGE=?, DATE1=?, NB_LITRES=?, PRIX_LITRE=?, VIDANGE=?,\n"
        "TYPE_HUILE=?, FILTRE_HUILE=?, FILTRE_AIR=?, FILTRE_GAS=?, TYPE_DEPENSE=?, MONTANT=?, COMMENTAIRES=?,\n"
        "CHAUFFEUR=?, TYPE_PARCOURS=?, LIEU=?");
    QVariantList values = valuesOf(row);
    // Without writeImage, IMAGE stays out of the SET list and the stored picture is kept; with it,
    // an empty image clears the column to NULL.
    if (writeImage) {
        sql += QStringLiteral(", IMAGE=?");
        values << (row.image.isEmpty() ? QVariant() : QVariant(row.image));
    }
    sql += QStringLiteral("\nWHERE (CLE=?)");
    // The key is bound last, to match the WHERE placeholder that follows every SET one.
    values << key;
    db.execute(sql, values);
}

}  // namespace kt
