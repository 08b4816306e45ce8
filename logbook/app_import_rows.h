#pragma once
// The rows read from another app's export, already in the program's units, before anything
// is written: the parsers fill them, one writer stores them.

#include "entries/fill_up_calc.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace kt {

// The file cannot be read or is not of the format given: nothing was written.
class AppImportError : public std::runtime_error {
public:
    explicit AppImportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A row that did not convert (or that the database refused): where, and why.
struct ImportRowError {
    int line = 0;      // line of the file, from 1
    QString reason;
};

// VIDANGE of an imported fill-up: the values the fill-up windows store.
enum ImportedTank { kPartialTank = kVidangePartial, kFullTank = kVidangeFull, kFullAfterMissed = kVidangeAfterMissed };

struct ImportedFillUp {
    int line = 0;
    QDate date;
    qint64 odometer = 0;
    double volume = 0.0;
    std::optional<double> price;
    std::optional<double> amount;
    int tank = kFullTank;
    bool missedBefore = false;  // the app says a fill-up before this one was not recorded
    QString comment;
    QString place;
};

// A maintenance (TYPE_PLEIN 2) or an expense (3) of category.
struct ImportedCost {
    int line = 0;
    QDate date;
    std::optional<qint64> odometer;
    std::optional<double> amount;
    bool maintenance = false;
    QString category;
    QString comment;
};

struct ImportedVehicle {
    QString name;  // the name wished; the vehicle is named as a workbook import names it
    QList<ImportedFillUp> fillUps;
    QList<ImportedCost> costs;
};

struct ImportedLog {
    QList<ImportedVehicle> vehicles;
    QList<ImportRowError> errors;
    QStringList notes;
};

// Turns the apps' missed flags into tanks: a full tank after a missed fill-up starts a new
// measure (kFullAfterMissed); a partial one cannot, so the next full tank does. Returns how
// many tanks were so marked.
int settleMissedFillUps(QList<ImportedFillUp>& fillUps);

// Completes the amount from the price and the volume, or the price from the amount and the
// volume, when one of them is missing.
void completeFigures(ImportedFillUp& f);

}  // namespace kt
