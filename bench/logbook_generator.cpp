/*
 * Fills a database with a made-up logbook for one vehicle. It adds the vehicle if its name is new,
 * then inserts options.records rows in a single transaction, each drawn at random as a fill-up, a
 * maintenance or an expense. Draws come from one engine seeded with options.seed, so on the same
 * standard library the same options give the same rows. Dates spread evenly over options.years,
 * the odometer never goes down, and the returned counts tell how many rows of each kind were made.
 */
#include "bench/logbook_generator.h"

#include "core/database.h"
#include "core/default_names.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <random>

namespace kt {

namespace {

// Rounds to two decimals, for example 3.14159 becomes 314.159, then 314, then 3.14.
double cents(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace

GeneratedLogbook generateLogbook(TDataModule1& db, const GeneratorOptions& options)
{
    // Runs again with the same name add records to the existing vehicle instead of adding a second
    // one.
    if (!db.scalar(QStringLiteral("SELECT FIRST 1 CLE FROM VEHICULES WHERE NOM=?"), {options.vehicle}).isValid())
        db.execute(QStringLiteral("INSERT INTO VEHICULES (NOM, CHAUFFEUR, ALERTE_MOIS, ALERTE_KILO) VALUES (?, ?, 2, 1500)"),
                   {options.vehicle, QStringLiteral("Paul")});

    std::mt19937 random(options.seed);
    auto uniform = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    // The index is drawn from 0 to size - 1 inclusive.
    auto pick = [&random](const QStringList& list) {
        return list[std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random)];
    };
    const QStringList drivers{QStringLiteral("Paul"), QStringLiteral("Marie"), QStringLiteral("Lucie")};
    const QStringList places{QStringLiteral("Total Lyon"), QStringLiteral("Esso Vienne"), QStringLiteral("Leclerc Bron"),
                             QStringLiteral("Shell A7")};
    const QStringList routes{QStringLiteral("Ville"), QStringLiteral("Route"), QStringLiteral("Autoroute"),
                             QStringLiteral("Mixte")};
    const QStringList categories = defaultCategories(false);
    const QStringList notes{QStringLiteral("Pneus avant"), QStringLiteral("Plaquettes de frein"),
                            QStringLiteral("Courroie de distribution"), QStringLiteral("Révision des 30 000")};

    // Every column, so a single statement text serves every kind.
    const QString sql = QStringLiteral(
        "INSERT INTO PLEINS (VEHICULE, KILOMETRAGE, TYPE_PLEIN, DATE1, NB_LITRES, PRIX_LITRE, VIDANGE, TYPE_HUILE,\n"
        "FILTRE_HUILE, FILTRE_AIR, FILTRE_GAS, TYPE_DEPENSE, MONTANT, COMMENTAIRES, CHAUFFEUR, TYPE_PARCOURS, LIEU)\n"
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const int spanDays = options.years * 365;
    GeneratedLogbook made;
    qint64 odometer = 1000;
    double price = 1.10;
    db.transaction([&](WriteTransaction& tx) {
        for (int i = 0; i < options.records; ++i) {
            // Record i falls on day i * spanDays / records; for 10 years and 100000 records,
            // record 50000 lands 1825 days after options.first. The 64-bit product keeps i *
            // spanDays from overflowing.
            const QDate date = options.first.addDays(qint64(i) * spanDays / options.records);
            const double roll = uniform(0.0, 1.0);
            // Seventeen values in the column order of sql: vehicle at 0, date at 3, driver at 14,
            // and every other column null unless a branch sets it.
            QVariantList v{options.vehicle, QVariant(), QVariant(), date, QVariant(), QVariant(), QVariant(),
                           QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                           pick(drivers), QVariant(), QVariant()};
            // Below 0.75 is a fill-up, from 0.75 to 0.90 a maintenance, and above that an expense,
            // about 75, 15 and 10 in a hundred.
            if (roll < 0.75) {  // fill-up
                const bool full = !chance(0.15);
                odometer += qint64(uniform(full ? 350 : 100, full ? 750 : 300));
                // The price drifts by a small random step and is clamped to 0.9 to 2.4. It is
                // stored at three decimals, while the amount uses the unrounded price.
                price = std::clamp(price + uniform(-0.03, 0.031), 0.9, 2.4);
                const double volume = cents(full ? uniform(25, 60) : uniform(5, 25));
                v[1] = odometer;
                v[2] = 1;
                v[4] = volume;
                v[5] = std::round(price * 1000.0) / 1000.0;
                // The VIDANGE column holds 1 for a full fill-up here and for an oil change in
                // maintenance rows.
                v[6] = full ? 1 : 0;
                v[12] = cents(volume * price);
                if (chance(0.05))
                    v[13] = QStringLiteral("Plein avant les vacances");
                v[15] = pick(routes);
                v[16] = pick(places);
                ++(full ? made.fillUps : made.partials);
            } else if (roll < 0.90) {  // maintenance
                odometer += qint64(uniform(0, 40));
                const bool oil = chance(0.4);
                v[1] = odometer;
                v[2] = 2;
                v[6] = oil ? 1 : 0;
                // Truncating a draw from 0 to 3 yields 0, 1 or 2.
                v[7] = int(uniform(0, 3));
                v[8] = chance(0.6) ? 1 : 0;
                v[9] = chance(0.3) ? 1 : 0;
                v[10] = chance(0.2) ? 1 : 0;
                v[12] = cents(uniform(40, 900));
                v[13] = pick(notes);
                v[16] = QStringLiteral("Garage du centre");
                ++made.maintenance;
            } else {  // expense
                odometer += qint64(uniform(0, 40));
                v[1] = odometer;
                v[2] = 3;
                v[11] = pick(categories);
                v[12] = cents(uniform(2, 700));
                if (chance(0.5))
                    v[13] = QStringLiteral("Ticket %1").arg(i);
                ++made.expenses;
            }
            // One statement text serves every kind, differing only in which values are null.
            tx.execute(sql, v);
        }
    });
    return made;
}

}  // namespace kt
