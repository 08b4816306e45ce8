#pragma once
// The fill-up window as the entry window and the editing window share it: the volume, price,
// full-tank and missed fill-up fields, the route list, the computed labels, completion and consumption.

#include "entries/fill_up_calc.h"
#include "entries/fill_up_reference.h"
#include "entries/fill_up_texts.h"
#include "entries/ui/entry_dialog.h"

class QCheckBox;

namespace kt {

class FillUpDialog : public EntryDialog {
    Q_OBJECT
public:
    // Leaving the odometer: bounds, reference search, distance and consumption.
    virtual void kilometrageExit() = 0;
    // Leaving the volume or the price: the amount is emptied, then recomputed by calcul.
    void prixExit();
    // Leaving the amount.
    void montantExit();
    // Consumption, cost and completion passes until nothing changes.
    void calcul();
    // Proposes the reading and price of the vehicle's latest fill-up, and its driver.
    void liste_vehiculeChange() override;
    // The full-tank box: a missed fill-up can only come before a full tank.
    void plein_completClick();
    // The missed fill-up box clicked: the consumption and cost labels follow at once.
    void plein_oublieClick();

    qint64 lowerBound() const { return m_lower; }
    qint64 upperBound() const { return m_upper; }

protected:
    FillUpDialog(AppContext& ctx, CalculVariant variant, QWidget* parent);

    // Lays the window out and sets its texts; the last step of the constructors.
    void finishFillUpWindow(const QString& caption);

    bool inBounds(qint64 reading) const { return reading > m_lower && reading < m_upper; }
    void showRangeMessage();
    // Reference odometer, partial volume and date for a reading of vehicle.
    FillReference searchReference(qint64 reading, const QString& vehicle);
    void showDistance(qint64 distance);
    void showPlainDistanceAndConsumption();
    // The five checks of OK in order, each with its message.
    bool checkFields();
    // The row from the controls, over base (the columns this window does not show stay as they were).
    EntryRow collectRow(EntryRow base = {});
    // A reading found by a vehicle pick (the entry window remembers it).
    virtual void readingProposed(qint64 reading) { Q_UNUSED(reading); }

    UnitSet m_units;
    CalculVariant m_variant;
    qint64 m_referenceOdometer = 0;
    double m_partialVolume = 0.0;
    QDate m_referenceDate;
    double m_referencePrice = 0.0;  // editing only
    qint64 m_lower = 0;
    qint64 m_upper = 1000000;

    NumberEdit* prix;
    NumberEdit* volume;
    QCheckBox* plein_complet;
    QCheckBox* plein_oublie;  // a fill-up before this full tank was not recorded
    QComboBox* liste_parcours;
    QLabel* dev2;
    QLabel* autonomie;
    QLabel* depuis;
    QLabel* consomm;
    QLabel* prix_revient;
};

}  // namespace kt
