/*
 * Runs the fill-up editing window on the current record. The constructor loads the row, keeps a
 * copy of it with its vehicle and opening reading, searches the reference tank for that reading
 * and fills the controls. When a reference tank exists, its reading becomes the lower odometer
 * bound and the window opens with the distance and consumption shown. Every later search uses the
 * vehicle from opening, and OK writes the row over the copy by its key.
 */
#include "entries/ui/form_zoom.h"

#include "core/app_context.h"
#include "entries/entry_lookups.h"
#include "entries/entry_repository.h"
#include "entries/picture_filters.h"
#include "entries/ui/entry_widgets.h"
#include "entries/ui/picture_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace kt {

TForm_zoom::TForm_zoom(AppContext& ctx, QWidget* parent)
    : FillUpDialog(ctx, CalculVariant::Editing, parent)
{
    setObjectName(QStringLiteral("Form_zoom"));
    guarded([&] { fillLists(loadPickLists(ctx.db), liste_parcours); });
    const std::optional<EntryRow> row = loadCurrentRecord();
    FillReference ref;
    if (row) {
        m_row = *row;
        m_openingReading = row->odometer.value_or(0);
        m_recordVehicle = row->vehicle;
        guarded([&] { ref = searchReference(m_openingReading, m_recordVehicle); });
        // The reference tank's price is kept only when it has one; calcul receives it as the
        // reference price.
        if (ref.found() && ref.hasPrice)
            m_referencePrice = ref.price;
        showCommon(*row);
        volume->setValue(row->volume);
        prix->setValue(row->price);
        // A row with no vidange value is read as kVidangePartial for both boxes.
        plein_complet->setChecked(isFullTank(row->vidange.value_or(kVidangePartial)));
        plein_oublie->setChecked(startsAfterMissed(row->vidange.value_or(kVidangePartial)));
        liste_parcours->setEditText(row->route);
    }
    pictures->setFileFilter(readablePictureFilter(ctx.english()));
    finishFillUpWindow(ctx.english() ? QStringLiteral("Edit fill up") : QStringLiteral("Visualisation d'un plein"));

    if (ref.found()) {
        depuis->setText(sinceText(ctx.english(), ref.date));
        // inBounds excludes the bound itself, so an edited reading must stay strictly above the
        // reference tank's reading.
        m_lower = ref.odometer;
        if (row->odometer)
            showDistance(*row->odometer - ref.odometer);
        calcul();
    }
}

void TForm_zoom::kilometrageExit()
{
    const std::optional<qint64> reading = kilometrage->wholeValue();
    if (!reading) {
        showPlainDistanceAndConsumption();
        return;
    }
    // Unlike the entry window, this window leaves the refused reading in the field and blanks the
    // results.
    if (!inBounds(*reading)) {
        showRangeMessage();
        showPlainDistanceAndConsumption();
        return;
    }
    const FillReference ref = searchReference(*reading, m_recordVehicle);
    if (!ref.found()) {
        showPlainDistanceAndConsumption();
        return;
    }
    showDistance(*reading - ref.odometer);
    calcul();
}

void TForm_zoom::LMDShapeButton1Click()
{
    if (!m_found) {
        // The record vanished before the window opened: there is nothing to save.
        reject();
        return;
    }
    if (!checkFields())
        return;
    // A row opened with no reading skips the range check and the reference search.
    if (m_openingReading != 0) {
        const qint64 reading = *kilometrage->wholeValue();
        if (!inBounds(reading)) {
            showRangeMessage();
            return;
        }
        const FillReference ref = searchReference(reading, m_recordVehicle);
        if (ref.found())
            showDistance(reading - ref.odometer);
        else
            showPlainDistanceAndConsumption();
    }
    // Another vehicle picked replaces the price: the amount follows it, reference tank or not.
    calcul();
    const EntryRow row = collectRow(m_row);
    if (save([&] { updateEntry(m_ctx.db, m_key, row, pictures->changed()); }))
        accept();
}

}  // namespace kt
