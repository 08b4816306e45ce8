/*
 * Runs the fill-up entry window. The constructor dates the fill-up today, loads the pick lists,
 * and proposes the last vehicle only when the lists loaded. Leaving the odometer checks the
 * reading's range, finds the reference tank and shows distance and consumption. OK repeats those
 * steps and then inserts the row.
 */
#include "entries/ui/form_plein.h"

#include "core/app_context.h"
#include "entries/entry_lookups.h"
#include "entries/entry_repository.h"
#include "entries/ui/entry_widgets.h"

#include <QLabel>

namespace kt {

TForm_plein::TForm_plein(AppContext& ctx, QWidget* parent) : FillUpDialog(ctx, CalculVariant::Entry, parent)
{
    setObjectName(QStringLiteral("Form_plein"));
    date_plein->setDate(ctx.today());
    // guarded's result decides whether proposeLastVehicle runs, so a failed list load proposes no
    // vehicle.
    if (guarded([&] { fillLists(loadPickLists(ctx.db), liste_parcours); }))
        proposeLastVehicle();
    finishFillUpWindow(ctx.english() ? QStringLiteral("New fill up") : QStringLiteral("Nouveau plein de carburant"));
}

void TForm_plein::kilometrageExit()
{
    const std::optional<qint64> reading = kilometrage->wholeValue();
    if (!reading || m_vehicle.trimmed().isEmpty()) {
        showPlainDistanceAndConsumption();
        return;
    }
    if (!inBounds(*reading)) {
        showRangeMessage();
        // A refused reading is replaced by the reading remembered from the last vehicle pick in
        // this session.
        kilometrage->setValue(double(m_ctx.session.lastOdometer));
        return;
    }
    // The date and the since label are cleared before the search so that a failed search shows no
    // stale date.
    m_referenceDate = QDate();
    depuis->clear();
    const FillReference ref = searchReference(*reading, m_vehicle);
    if (!ref.found()) {
        showPlainDistanceAndConsumption();
        return;
    }
    depuis->setText(sinceText(m_ctx.english(), ref.date));
    showDistance(*reading - ref.odometer);
    calcul();
}

void TForm_plein::LMDShapeButton1Click()
{
    if (!checkFields())
        return;
    const qint64 reading = *kilometrage->wholeValue();
    if (!inBounds(reading)) {
        showRangeMessage();
        kilometrage->setValue(double(m_ctx.session.lastOdometer));
        return;
    }
    const FillReference ref = searchReference(reading, m_vehicle);
    if (ref.found())
        showDistance(reading - ref.odometer);
    else
        showPlainDistanceAndConsumption();
    // Whether or not a reference tank exists: a vehicle picked after the figures replaces the
    // price, and the row must not leave with an amount that is not price x volume.
    calcul();
    const EntryRow row = collectRow();
    if (save([&] { insertEntry(m_ctx.db, row); }))
        accept();
}

}  // namespace kt
