/*
 * Reads and writes vehicles in VEHICULES and keeps the logbook PLEINS and the reminders ALERTES in
 * step, since those refer to a vehicle by name, not key. Deleting, renaming and saving details
 * each run their statements in one db.transaction so they apply together. SQL lookups match names
 * exactly, while case-insensitive checks read every name and compare in memory.
 */
#include "reference/vehicle_repository.h"

#include "core/database.h"
#include "core/default_names.h"
#include "reference/vehicle_names.h"

#include <QSet>

namespace kt {

namespace {

// An unset optional becomes a null QVariant, so the column is written as SQL NULL.
QVariant orNull(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(); }

std::optional<int> optionalInt(fb::ResultSet& rs, int column)
{
    if (rs.isNull(column))
        return std::nullopt;
    // A NULL column reads as nullopt, which keeps an unset margin apart from 0.
    return int(rs.integer(column));
}

}  // namespace

namespace {

// NULL names are skipped, and ordering by CLE decides which case variant withoutCaseDuplicates
// keeps.
QStringList readEveryVehicleName(TDataModule1& db)
{
    QStringList names;
    Query query = db.query(QStringLiteral("SELECT NOM FROM VEHICULES\nORDER BY CLE"));
    while (query.next()) {
        if (!query->isNull(0))
            names << query->text(0);
    }
    return names;
}

}  // namespace

QStringList readVehicleNames(TDataModule1& db) { return withoutCaseDuplicates(readEveryVehicleName(db)); }

bool anotherVehicleNamedAlike(TDataModule1& db, const QString& name, const QString& except)
{
    return takenByAnother(readEveryVehicleName(db), name, except);
}

bool vehicleNameExists(TDataModule1& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM VEHICULES\nWHERE (NOM=?)"), {name}).toLongLong() > 0;
}

bool vehicleNameExists(WriteTransaction& tx, const QString& name)
{
    Query q = tx.query(QStringLiteral("SELECT COUNT(*) FROM VEHICULES\nWHERE (NOM=?)"), {name});
    return q.next() && q->integer(0) > 0;
}

void addVehicle(TDataModule1& db, const QString& name)
{
    // New vehicles get 2 months and 1500 distance units as margins; the other overload writes the
    // same row inside a caller's transaction.
    db.execute(QStringLiteral("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES (?, ?, ?)"),
               {name, 2, 1500});
}

void addVehicle(WriteTransaction& tx, const QString& name)
{
    tx.execute(QStringLiteral("INSERT INTO VEHICULES (NOM, ALERTE_MOIS, ALERTE_KILO) VALUES (?, ?, ?)"),
               {name, 2, 1500});
}

bool deleteVehicle(TDataModule1& db, const QString& name)
{
    bool found = false;
    db.transaction([&](WriteTransaction& tx) {
        // The lowest key with the exact name is the one removed; with no match the lambda returns
        // before any DELETE and found stays false.
        Query row = tx.query(QStringLiteral("SELECT CLE FROM VEHICULES\nWHERE (NOM=?)\nORDER BY CLE"), {name});
        if (!row.next())
            return;
        const qint64 key = row->integer(0);
        found = true;
        tx.execute(QStringLiteral("DELETE FROM VEHICULES WHERE CLE=?"), {key});
        tx.execute(QStringLiteral("DELETE FROM PLEINS\nWHERE (VEHICULE=?)"), {name});
        // Only reminders whose TYPE is NULL or below 50 go; rows of 50 and above keep the name.
        tx.execute(QStringLiteral("DELETE FROM ALERTES\nWHERE (VEHICULE=?) AND (TYPE IS NULL OR TYPE<50)"), {name});
    });
    return found;
}

void renameVehicle(TDataModule1& db, const QString& oldName, const QString& newName)
{
    db.transaction([&](WriteTransaction& tx) {
        // Dependent rows move first and the vehicle row last, all in one transaction; the tables
        // are closed and reopened after it.
        tx.execute(QStringLiteral("UPDATE PLEINS\nSET VEHICULE=?\nWHERE (VEHICULE=?)"), {newName, oldName});
        tx.execute(QStringLiteral("UPDATE ALERTES\nSET VEHICULE=?\nWHERE (VEHICULE=?) AND (TYPE IS NULL OR TYPE<50)"),
                   {newName, oldName});
        tx.execute(QStringLiteral("UPDATE VEHICULES\nSET NOM=?\nWHERE (NOM=?)"), {newName, oldName});
    });
    db.closeTables();
    db.openTables();
}

QStringList readDriverNames(TDataModule1& db)
{
    QStringList names;
    // Vehicle drivers come first in key order, then logbook drivers, so withoutCaseDuplicates
    // keeps a vehicle's spelling over the logbook's.
    Query vehicles =
        db.query(QStringLiteral("SELECT CHAUFFEUR FROM VEHICULES\nWHERE CHAUFFEUR IS NOT NULL\nORDER BY CLE"));
    while (vehicles.next())
        names << vehicles->text(0);
    // Each distinct driver once, in the order of its first record, in one pass over the logbook.
    Query logbook = db.query(QStringLiteral("SELECT CHAUFFEUR, MIN(CLE) AS PREMIER FROM PLEINS\n"
                                            "WHERE CHAUFFEUR IS NOT NULL\nGROUP BY CHAUFFEUR\nORDER BY 2"));
    while (logbook.next())
        names << logbook->text(0);
    return withoutCaseDuplicates(names);
}

std::optional<VehicleDetails> readVehicleDetails(TDataModule1& db, const QString& name)
{
    Query query = db.query(QStringLiteral("SELECT CLE, NOM, IMMATRICULATION, COMMENTAIRES, CHAUFFEUR, ALERTE_MOIS,"
                                          " ALERTE_KILO FROM VEHICULES\nWHERE (NOM=?)\nORDER BY CLE"),
                           {name});
    if (!query.next())
        return std::nullopt;
    fb::ResultSet& rs = query.row();
    VehicleDetails details;
    details.key = int(rs.integer(0));
    details.name = rs.text(1);
    details.registration = rs.text(2);
    details.comments = rs.text(3);
    details.driver = rs.text(4);
    // Columns 5 and 6 are ALERTE_MOIS and ALERTE_KILO; nullopt lets shownMonthMargin and
    // shownDistanceMargin show their defaults.
    details.monthMargin = optionalInt(rs, 5);
    details.distanceMargin = optionalInt(rs, 6);
    return details;
}

std::optional<OilChangeAlert> findOilChangeAlert(TDataModule1& db, const QString& vehicle, bool english)
{
    // Matches on the vehicle and the label of the chosen language; among several matches, the
    // lowest key is used.
    Query query = db.query(QStringLiteral("SELECT CLE, TYPE, FREQ_KILO, FREQ_MOIS FROM ALERTES\n"
                                          "WHERE (VEHICULE=?) AND (NOM=?)\nORDER BY CLE"),
                           {vehicle, oilChangeLabel(english)});
    if (!query.next())
        return std::nullopt;
    fb::ResultSet& rs = query.row();
    OilChangeAlert alert;
    alert.key = int(rs.integer(0));
    alert.kind = int(rs.integer(1, 0));
    alert.freqDistance = optionalInt(rs, 2);
    alert.freqMonths = optionalInt(rs, 3);
    return alert;
}

void saveVehicleDetails(TDataModule1& db, const VehicleDetails& details, const OilChangePlan& oilChange,
                        bool english)
{
    using Action = OilChangePlan::Action;
    db.transaction([&](WriteTransaction& tx) {
        // The row is chosen by key, so the name is not changed here, and unset margins are written
        // as NULL.
        tx.execute(QStringLiteral("UPDATE VEHICULES SET IMMATRICULATION=?, COMMENTAIRES=?, ALERTE_KILO=?,"
                                  " ALERTE_MOIS=?, CHAUFFEUR=?\nWHERE CLE=?"),
                   {details.registration, details.comments, orNull(details.distanceMargin),
                    orNull(details.monthMargin), details.driver, details.key});
        switch (oilChange.action) {
        case Action::Delete:
            tx.execute(QStringLiteral("DELETE FROM ALERTES WHERE CLE=?"), {oilChange.key});
            break;
        case Action::Update:
            tx.execute(QStringLiteral("UPDATE ALERTES SET TYPE=?, FREQ_KILO=?, FREQ_MOIS=?\nWHERE CLE=?"),
                       {oilChange.kind, orNull(oilChange.freqDistance), orNull(oilChange.freqMonths), oilChange.key});
            break;
        case Action::Insert:
            // The new reminder takes the name in details and the chosen language's label;
            // FREQ_MOIS comes before FREQ_KILO in this column list.
            tx.execute(QStringLiteral("INSERT INTO ALERTES (NOM, TYPE, VEHICULE, FREQ_MOIS, FREQ_KILO)"
                                      " VALUES (?, ?, ?, ?, ?)"),
                       {oilChangeLabel(english), oilChange.kind, details.name, orNull(oilChange.freqMonths),
                        orNull(oilChange.freqDistance)});
            break;
        case Action::Nothing:
            break;
        }
    });
}

}  // namespace kt
