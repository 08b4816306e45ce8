/*
 * Derives drivers from names stored in VEHICULES.CHAUFFEUR and PLEINS.CHAUFFEUR.
 * forEachDriverFillUp runs one statement over the PLEINS rows with TYPE_PLEIN=1, in vehicle and
 * odometer order, and hands each row as a DriverFillUp to a callback. That callback either
 * collects the rows or feeds a DriverStatistics directly. Name lists go through takeOnce, usual
 * drivers first. Delete and rename rewrite both CHAUFFEUR columns in one transaction, matching on
 * the trimmed stored name, then close and reopen the tables.
 */
#include "reference/driver_repository.h"

#include "core/database.h"
#include "entries/fill_up_calc.h"

#include <QSet>

#include <functional>

namespace kt {

namespace {

void forEachDriverFillUp(TDataModule1& db, const std::function<void(const DriverFillUp&)>& use)
{
    Query q = db.query(QStringLiteral("SELECT CLE, VEHICULE, CHAUFFEUR, KILOMETRAGE, NB_LITRES, PRIX_LITRE, MONTANT,"
                                      " DATE1, VIDANGE FROM PLEINS\n"
                                      "WHERE (TYPE_PLEIN=1)\n"
                                      "ORDER BY VEHICULE, KILOMETRAGE ASC, CLE"));
    // One DriverFillUp is reused for every row and every field is reassigned per row. use gets it
    // by const reference, so a callback that keeps it must copy it, as readDriverFillUps does with
    // rows << f.
    DriverFillUp f;
    while (q.next()) {
        fb::ResultSet& row = q.row();
        f.key = int(row.integer(0));
        const QString vehicle = row.text(1);
        if (vehicle != f.vehicle)  // rows of a vehicle share one copy of its name
            f.vehicle = vehicle;
        f.driver = row.text(2);
        f.odometer = row.isNull(3) ? std::nullopt : std::optional<qint64>(row.integer(3));
        f.volume = row.isNull(4) ? std::nullopt : std::optional<double>(row.number(4));
        f.price = row.isNull(5) ? std::nullopt : std::optional<double>(row.number(5));
        f.amount = row.isNull(6) ? std::nullopt : std::optional<double>(row.number(6));
        f.date = row.date(7);
        // VIDANGE carries both flags; isFullTank and startsAfterMissed each read their part of the
        // same integer.
        const int vidange = int(row.integer(8));
        f.fullTank = isFullTank(vidange);
        f.afterMissed = startsAfterMissed(vidange);
        use(f);
    }
}

void takeOnce(QStringList& names, QSet<QString>& seen, const QString& stored)
{
    const QString name = stored.trimmed();
    // Blank names and names already taken are dropped. The comparison is exact, so "Ann" and "ann"
    // are both kept.
    if (name.isEmpty() || seen.contains(name))
        return;
    seen.insert(name);
    names << name;
}

}  // namespace

QList<DriverFillUp> readDriverFillUps(TDataModule1& db)
{
    QList<DriverFillUp> rows;
    forEachDriverFillUp(db, [&](const DriverFillUp& f) { rows << f; });
    return rows;
}

QStringList readVehicleDrivers(TDataModule1& db)
{
    QStringList drivers;
    QSet<QString> seen;
    Query vehicles = db.query(QStringLiteral("SELECT CHAUFFEUR FROM VEHICULES\nWHERE CHAUFFEUR IS NOT NULL\nORDER BY CLE"));
    while (vehicles.next())
        takeOnce(drivers, seen, vehicles->text(0));
    return drivers;
}

QStringList readDriversInOrder(TDataModule1& db)
{
    QStringList drivers = readVehicleDrivers(db);
    // Seeding seen with the usual drivers stops a logbook name already listed from being added a
    // second time.
    QSet<QString> seen(drivers.cbegin(), drivers.cend());
    // Grouping gives one row per stored spelling, ordered by its lowest CLE. Grouping is on the
    // untrimmed name, so takeOnce still merges spellings that differ only by surrounding blanks.
    Query logbook = db.query(QStringLiteral("SELECT CHAUFFEUR, MIN(CLE) AS PREMIER FROM PLEINS\n"
                                            "WHERE CHAUFFEUR IS NOT NULL\nGROUP BY CHAUFFEUR\nORDER BY 2"));
    while (logbook.next())
        takeOnce(drivers, seen, logbook->text(0));
    return drivers;
}

QList<DriverLine> readDriverLines(TDataModule1& db, int year, int factor)
{
    // The usual drivers passed here fix the rank order used when lines() sorts.
    DriverStatistics statistics(readVehicleDrivers(db), year, factor);
    forEachDriverFillUp(db, [&](const DriverFillUp& f) { statistics.add(f); });
    return statistics.lines();
}

void deleteDriver(TDataModule1& db, const QString& driver)
{
    // Only the given name is trimmed here. The SQL trims the stored side, so " Ann " in a row
    // matches "Ann".
    const QString name = driver.trimmed();
    db.transaction([&](WriteTransaction& tx) {
        // Both tables are cleared in one transaction, so neither is left naming the driver alone.
        tx.execute(QStringLiteral("UPDATE PLEINS\nSET CHAUFFEUR=NULL\nWHERE (TRIM(CHAUFFEUR)=?)"), {name});
        tx.execute(QStringLiteral("UPDATE VEHICULES\nSET CHAUFFEUR=NULL\nWHERE (TRIM(CHAUFFEUR)=?)"), {name});
    });
    db.closeTables();
    db.openTables();
}

void renameDriver(TDataModule1& db, const QString& oldName, const QString& newName)
{
    const QString from = oldName.trimmed();
    db.transaction([&](WriteTransaction& tx) {
        // newName is stored exactly as passed, untrimmed, while the old name is matched in its
        // trimmed form.
        tx.execute(QStringLiteral("UPDATE PLEINS\nSET CHAUFFEUR=?\nWHERE (TRIM(CHAUFFEUR)=?)"), {newName, from});
        tx.execute(QStringLiteral("UPDATE VEHICULES\nSET CHAUFFEUR=?\nWHERE (TRIM(CHAUFFEUR)=?)"), {newName, from});
    });
    db.closeTables();
    db.openTables();
}

}  // namespace kt
