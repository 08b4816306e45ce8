#pragma once
// One record of a vehicle's logbook as the list and its printing and export read it.

#include <QDate>
#include <QString>

#include <optional>

namespace kt {

struct LogbookRecord {
    int key = 0;                       // CLE
    int kind = 0;                      // TYPE_PLEIN
    std::optional<qint64> odometer;    // KILOMETRAGE
    QDate date;                        // DATE1 (invalid when empty)
    std::optional<double> volume;      // NB_LITRES
    std::optional<double> price;       // PRIX_LITRE
    std::optional<double> amount;      // MONTANT
    int vidange = 0;                   // VIDANGE (empty reads as 0)
    int filtreHuile = 0;
    int filtreAir = 0;
    int filtreGas = 0;
    QString category;                  // TYPE_DEPENSE
    QString comment;                   // COMMENTAIRES
    QString driver;                    // CHAUFFEUR
    QString routeKind;                 // TYPE_PARCOURS
    QString place;                     // LIEU
};

}  // namespace kt
