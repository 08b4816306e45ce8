#include "reference/driver_repository.h"

#include "core/database.h"

#include <QSet>

namespace kt {

QList<DriverFillUp> readDriverFillUps(TDataModule1& db)
{
    QList<DriverFillUp> rows;
    Query q = db.query(QStringLiteral("SELECT VEHICULE, CHAUFFEUR, KILOMETRAGE, NB_LITRES, PRIX_LITRE, MONTANT,"
                                      " DATE1, VIDANGE FROM PLEINS\n"
                                      "WHERE (TYPE_PLEIN=1)\n"
                                      "ORDER BY VEHICULE, KILOMETRAGE ASC, CLE"));
    QString vehicle;  // rows of a vehicle share one copy of its name
    while (q.next()) {
        fb::ResultSet& row = q.row();
        DriverFillUp f;
        const QString name = row.text(0);
        if (name != vehicle)
            vehicle = name;
        f.vehicle = vehicle;
        f.driver = row.text(1);
        if (!row.isNull(2))
            f.odometer = row.integer(2);
        if (!row.isNull(3))
            f.volume = row.number(3);
        if (!row.isNull(4))
            f.price = row.number(4);
        if (!row.isNull(5))
            f.amount = row.number(5);
        f.date = row.date(6);
        f.fullTank = row.integer(7) != 0;
        rows << f;
    }
    return rows;
}

QStringList readDriversInOrder(TDataModule1& db)
{
    QStringList drivers;
    QSet<QString> seen;
    auto take = [&](const QString& stored) {
        const QString name = stored.trimmed();
        if (name.isEmpty() || seen.contains(name))
            return;
        seen.insert(name);
        drivers << name;
    };
    Query vehicles = db.query(QStringLiteral("SELECT CHAUFFEUR FROM VEHICULES\nWHERE CHAUFFEUR IS NOT NULL\nORDER BY CLE"));
    while (vehicles.next())
        take(vehicles->text(0));
    Query logbook = db.query(QStringLiteral("SELECT CHAUFFEUR, MIN(CLE) AS PREMIER FROM PLEINS\n"
                                            "WHERE CHAUFFEUR IS NOT NULL\nGROUP BY CHAUFFEUR\nORDER BY 2"));
    while (logbook.next())
        take(logbook->text(0));
    return drivers;
}

QList<DriverLine> readDriverLines(TDataModule1& db, int year, int factor)
{
    const QStringList drivers = readDriversInOrder(db);
    return driverStatistics(readDriverFillUps(db), drivers, year, factor);
}

void deleteDriver(TDataModule1& db, const QString& driver)
{
    const QString name = driver.trimmed();
    db.transaction([&](WriteTransaction& tx) {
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
        tx.execute(QStringLiteral("UPDATE PLEINS\nSET CHAUFFEUR=?\nWHERE (TRIM(CHAUFFEUR)=?)"), {newName, from});
        tx.execute(QStringLiteral("UPDATE VEHICULES\nSET CHAUFFEUR=?\nWHERE (TRIM(CHAUFFEUR)=?)"), {newName, from});
    });
    db.closeTables();
    db.openTables();
}

}  // namespace kt
