/*
 * Reads the subject lists for the reminder editors and writes single ALERTES rows through the
 * database module. Optional fields of an AlertRow become SQL NULL through orNull and dateOrNull,
 * so unset periods and due values are stored as NULL rather than 0. updateAlert and deleteAlert
 * report, through the affected-row count, whether the key still existed.
 */
#include "alerts/alert_editing.h"

#include "core/database.h"

#include <QSet>

namespace kt {

namespace {

// fromValue keeps the value's own type, so a qint64 reading stays a 64-bit parameter.
template <typename T>
QVariant orNull(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariant dateOrNull(const std::optional<QDate>& date) { return date ? QVariant(*date) : QVariant(); }

}  // namespace

QStringList readAlertVehicles(TDataModule1& db)
{
    QStringList names;
    // The query skips NULL names but not repeated ones; seen drops later repeats and keeps each
    // name at its first place in CLE order.
    QSet<QString> seen;
    Query query = db.query(QStringLiteral("SELECT NOM FROM VEHICULES\nWHERE NOM IS NOT NULL\nORDER BY CLE"));
    while (query.next()) {
        const QString name = query->text(0);
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

QStringList readAlertDrivers(TDataModule1& db)
{
    QStringList names;
    // One pass over the logbook: each driver with its first record.
    Query query = db.query(QStringLiteral("SELECT CHAUFFEUR, MIN(CLE) AS PREMIER FROM PLEINS\n"
                                          "WHERE CHAUFFEUR IS NOT NULL\nGROUP BY CHAUFFEUR\nORDER BY 2"));
    while (query.next()) {
        const QString name = query->text(0);
        // Names made only of blanks pass the IS NOT NULL filter and are dropped here; the others
        // are listed as stored, untrimmed.
        if (!name.trimmed().isEmpty())
            names << name;
    }
    return names;
}

bool alertNameTaken(TDataModule1& db, const QString& name, const QString& subject, int exceptKey)
{
    // FIRST 1 stops at one matching row, and any returned value means the name is taken; passing
    // the edited row's own key keeps a reminder from clashing with itself.
    return db
        .scalar(QStringLiteral("SELECT FIRST 1 CLE FROM ALERTES\nWHERE (NOM=?) AND (VEHICULE=?) AND (CLE<>?)"),
                {name, subject, exceptKey})
        .isValid();
}

void insertAlert(TDataModule1& db, const AlertRow& row)
{
    db.execute(QStringLiteral("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, FREQ_MOIS, FREQ_KILO, NEXT_DATE,"
                              " NEXT_KILOMETRAGE)\nVALUES (?, ?, ?, ?, ?, ?, ?)"),
               {orNull(row.name), orNull(row.kind), orNull(row.subject), orNull(row.freqMonths),
                orNull(row.freqDistance), dateOrNull(row.nextDate), orNull(row.nextReading)});
}

bool updateAlert(TDataModule1& db, const AlertRow& row)
{
    // VEHICULE is not in the SET list, so the subject stays as it was inserted.
    return db.execute(QStringLiteral("UPDATE ALERTES SET NOM=?, TYPE=?, FREQ_MOIS=?, FREQ_KILO=?, NEXT_DATE=?,"
                                     " NEXT_KILOMETRAGE=?\nWHERE CLE=?"),
                      {orNull(row.name), orNull(row.kind), orNull(row.freqMonths), orNull(row.freqDistance),
                       dateOrNull(row.nextDate), orNull(row.nextReading), row.key})
           > 0;
}

bool deleteAlert(TDataModule1& db, int key)
{
    return db.execute(QStringLiteral("DELETE FROM ALERTES WHERE CLE=?"), {key}) > 0;
}

}  // namespace kt
