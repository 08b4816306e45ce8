/*
 * Inserts vehicles and logbook rows straight into the test database through TDataModule1's execute
 * and scalar calls, so tests start from known records without going through any window. Each
 * PLEINS row gets its kind in TYPE_PLEIN: 1 from fill, 2 from maintenance and 3 from expense. The
 * private insert helper hands back the key of each new row, and afterMissed builds on fill by
 * rewriting VIDANGE. The seed only holds a reference to the database, which must outlive it.
 */
#pragma once
// Rows put straight into the test database, for the entry, editing and list windows.

#include "core/database.h"

#include <QDate>
#include <QVariant>

namespace kt::test {

class LogbookSeed {
public:
    explicit LogbookSeed(TDataModule1& db) : m_db(db) {}

    void vehicle(const QString& name, const QString& driver = QString())
    {
        // Every vehicle gets the same ALERTE_MOIS and ALERTE_KILO values, 2 and 1500; an empty
        // driver is stored as NULL.
        m_db.execute("INSERT INTO VEHICULES (NOM, CHAUFFEUR, ALERTE_MOIS, ALERTE_KILO) VALUES (?, ?, 2, 1500)",
                     {name, driver.isEmpty() ? QVariant() : QVariant(driver)});
    }

    // A fill-up; a volume or price of -1 and an odometer of -1 are stored as NULL.
    int fill(const QString& vehicle, qint64 km, QDate date, double volume, double price, bool full,
             const QString& driver = QString(), const QString& place = QString(), const QString& route = QString())
    {
        // The amount is stored only when both figures are known, for example 30 × 1.5 = 45; a full
        // tank stores VIDANGE 1 and a partial one 0.
        const QVariant amount = volume >= 0 && price >= 0 ? QVariant(volume * price) : QVariant();
        return insert("INSERT INTO PLEINS (VEHICULE, KILOMETRAGE, TYPE_PLEIN, DATE1, NB_LITRES, PRIX_LITRE, VIDANGE,"
                      " MONTANT, CHAUFFEUR, LIEU, TYPE_PARCOURS) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {vehicle, km < 0 ? QVariant() : QVariant(km), date, volume < 0 ? QVariant() : QVariant(volume),
                       price < 0 ? QVariant() : QVariant(price), full ? 1 : 0, amount, orNull(driver), orNull(place),
                       orNull(route)});
    }

    // A full tank after a fill-up that was never recorded (VIDANGE = 2).
    int afterMissed(const QString& vehicle, qint64 km, QDate date, double volume, double price,
                    const QString& driver = QString())
    {
        const int key = fill(vehicle, km, date, volume, price, true, driver);
        m_db.execute("UPDATE PLEINS SET VIDANGE=2 WHERE CLE=?", {key});
        return key;
    }

    int maintenance(const QString& vehicle, qint64 km, QDate date, double amount, bool oil, const QString& comment)
    {
        return insert("INSERT INTO PLEINS (VEHICULE, KILOMETRAGE, TYPE_PLEIN, DATE1, MONTANT, VIDANGE, FILTRE_HUILE,"
                      " FILTRE_AIR, FILTRE_GAS, TYPE_HUILE, COMMENTAIRES) VALUES (?, ?, 2, ?, ?, ?, 1, 0, 0, 0, ?)",
                      {vehicle, km, date, amount, oil ? 1 : 0, comment});
    }

    int expense(const QString& vehicle, qint64 km, QDate date, double amount, const QString& category,
                const QString& comment = QString())
    {
        // The category goes in as given, so an empty one stays an empty string, while an empty
        // comment becomes NULL.
        return insert("INSERT INTO PLEINS (VEHICULE, KILOMETRAGE, TYPE_PLEIN, DATE1, MONTANT, TYPE_DEPENSE, COMMENTAIRES)"
                      " VALUES (?, ?, 3, ?, ?, ?, ?)",
                      {vehicle, km, date, amount, category, orNull(comment)});
    }

    int count() { return int(m_db.scalar("SELECT COUNT(*) FROM PLEINS").toLongLong()); }

private:
    static QVariant orNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

    int insert(const char* sql, const QVariantList& params)
    {
        m_db.execute(QString::fromLatin1(sql), params);
        // The key handed back is the largest CLE after the insert, which is the new row only while
        // keys grow and nothing else writes between the two statements.
        return int(m_db.scalar("SELECT MAX(CLE) FROM PLEINS").toLongLong());
    }

    TDataModule1& m_db;
};

}  // namespace kt::test
