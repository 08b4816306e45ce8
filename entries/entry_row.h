#pragma once
// One row of PLEINS as the entry and editing windows hold it until OK writes it.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace kt {

// TYPE_PLEIN
enum RecordKind { kKindFillUp = 1, kKindMaintenance = 2, kKindExpense = 3 };

struct EntryRow {
    int kind = 0;                       // TYPE_PLEIN
    QString vehicle;                    // VEHICULE
    std::optional<qint64> odometer;     // KILOMETRAGE
    QDate date;                         // DATE1
    std::optional<double> volume;       // NB_LITRES
    std::optional<double> price;        // PRIX_LITRE
    std::optional<int> vidange;         // VIDANGE: full tank (fill-up) or oil changed (maintenance)
    std::optional<int> typeHuile;       // TYPE_HUILE
    std::optional<int> filtreHuile;     // FILTRE_HUILE
    std::optional<int> filtreAir;       // FILTRE_AIR
    std::optional<int> filtreGas;       // FILTRE_GAS
    QString typeDepense;                // TYPE_DEPENSE
    std::optional<double> amount;       // MONTANT
    QString comment;                    // COMMENTAIRES (a null QString is NULL)
    QByteArray image;                   // IMAGE (empty is NULL)
    QString driver;                     // CHAUFFEUR
    QString route;                      // TYPE_PARCOURS
    QString place;                      // LIEU
};

}  // namespace kt
