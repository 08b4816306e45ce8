/*
 * Fills the entry windows' pick lists and their proposals for a chosen vehicle. loadPickLists and
 * loadExpenseCategories walk whole tables in key order and pass each value through a FirstMet,
 * which drops empty values and repeats while keeping first-met order. Drivers come from the
 * vehicle table first and then from the logbook into one list, so a driver named in both sits at
 * their vehicle-table place. latestFillUp, highestReading and vehicleDriver each read at most one
 * row for the trimmed vehicle name.
 */
#include "entries/entry_lookups.h"

#include "core/database.h"

#include <QSet>

namespace kt {

namespace {

// Keeps first-met order with a set beside the list, so the walk stays linear.
class FirstMet {
public:
    // Holds a reference to the caller's list, so the list must outlive this object; in each caller
    // both live in the same function.
    explicit FirstMet(QStringList& list) : m_list(list) {}
    void add(const QString& value)
    {
        // Example: adding "A", "", "B", "A" leaves ["A", "B"].
        if (value.isEmpty() || m_seen.contains(value))
            return;
        m_seen.insert(value);
        m_list << value;
    }

private:
    QStringList& m_list;
    QSet<QString> m_seen;
};

}  // namespace

PickLists loadPickLists(TDataModule1& db)
{
    PickLists lists;
    FirstMet vehicles(lists.vehicles);
    FirstMet drivers(lists.drivers);
    FirstMet places(lists.places);
    FirstMet routes(lists.routes);
    {
        // The vehicle query sits in its own block, so its Query goes out of scope before the
        // logbook query reuses the name q.
        Query q = db.query(QStringLiteral("SELECT NOM, CHAUFFEUR FROM VEHICULES ORDER BY CLE"));
        while (q.next()) {
            vehicles.add(q->text(0));
            drivers.add(q->text(1));
        }
    }
    Query q = db.query(QStringLiteral("SELECT LIEU, TYPE_PARCOURS, CHAUFFEUR FROM PLEINS ORDER BY CLE"));
    while (q.next()) {
        places.add(q->text(0));
        routes.add(q->text(1));
        // Logbook drivers land after the vehicle-table ones because this loop runs second.
        drivers.add(q->text(2));
    }
    return lists;
}

QStringList loadExpenseCategories(TDataModule1& db)
{
    QStringList categories;
    FirstMet add(categories);
    Query q = db.query(QStringLiteral("SELECT DEPENSE FROM DEPENSES ORDER BY CLE"));
    while (q.next())
        add.add(q->text(0));
    return categories;
}

LatestFillUp latestFillUp(TDataModule1& db, const QString& vehicle)
{
    LatestFillUp latest;
    // At equal readings the last entered wins, as in the logbook list.
    Query q = db.query(QStringLiteral("SELECT FIRST 1 KILOMETRAGE, PRIX_LITRE FROM PLEINS\n"
                                      "WHERE (VEHICULE=?)\n"
                                      "AND (TYPE_PLEIN=1)\n"
                                      "ORDER BY KILOMETRAGE DESC, CLE DESC"),
                       {vehicle.trimmed()});
    if (q.next()) {
        // found is set even when both columns are NULL, so a caller can tell a fill-up without
        // figures from no fill-up at all.
        latest.found = true;
        if (!q->isNull(0))
            latest.odometer = q->integer(0);
        if (!q->isNull(1))
            latest.price = q->number(1);
    }
    return latest;
}

std::optional<qint64> highestReading(TDataModule1& db, const QString& vehicle)
{
    Query q = db.query(QStringLiteral("SELECT FIRST 1 KILOMETRAGE FROM PLEINS\n"
                                      "WHERE (VEHICULE=?)\n"
                                      "AND (TYPE_PLEIN>0)\n"
                                      "ORDER BY KILOMETRAGE DESC, CLE DESC"),
                       {vehicle.trimmed()});
    // TYPE_PLEIN>0 takes every record kind; when the single row read has a NULL reading, nothing
    // is returned.
    if (q.next() && !q->isNull(0))
        return q->integer(0);
    return std::nullopt;
}

QString vehicleDriver(TDataModule1& db, const QString& vehicle)
{
    Query q = db.query(QStringLiteral("SELECT CHAUFFEUR FROM VEHICULES WHERE (NOM=?) ORDER BY CLE"), {vehicle.trimmed()});
    // Only the first row by key is read, so among vehicles sharing a name the earliest entered
    // gives the driver.
    return q.next() ? q->text(0) : QString();
}

}  // namespace kt
