#pragma once
// A synthetic logbook for measurements: years of full and partial fill-ups, maintenance
// and expenses of one vehicle, written in one transaction through one prepared statement.

#include <QDate>
#include <QString>

namespace kt {

class TDataModule1;

struct GeneratorOptions {
    QString vehicle = QStringLiteral("Banc d'essai");
    int records = 100000;
    QDate first = QDate(2006, 1, 1);
    int years = 20;
    unsigned seed = 20260315;
};

struct GeneratedLogbook {
    int fillUps = 0;
    int partials = 0;
    int maintenance = 0;
    int expenses = 0;
};

// Adds the vehicle (when missing) and its records.
GeneratedLogbook generateLogbook(TDataModule1& db, const GeneratorOptions& options);

}  // namespace kt
