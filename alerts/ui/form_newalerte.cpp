/*
 * Runs the new reminder window on top of the shared editor. The subject list is filled with the
 * vehicles or drivers that match the chosen kind and refilled whenever the kind changes. OK reads
 * the form, checks it and inserts the reminder, closing only when the write succeeds.
 */
#include "alerts/ui/form_newalerte.h"

#include "alerts/alert_editing.h"
#include "core/app_context.h"
#include "core/error_messages.h"
#include "core/ui/guarded_write.h"
#include "entries/ui/entry_widgets.h"

#include <QComboBox>

namespace kt {

// Index 0 is the vehicle kind; driverMode() still starts false, so the first fill lists vehicles.
TForm_newalerte::TForm_newalerte(AppContext& ctx, QWidget* parent) : AlertEditor(ctx, Kind::NewAlert, parent)
{
    setObjectName(QStringLiteral("Form_newalerte"));
    type_alerte->setItemIndex(0);
    fillSubjects();
    connect(type_alerte, &RadioGroup::itemClicked, this, &TForm_newalerte::type_alerteChange);
    finishWindow();
}

void TForm_newalerte::fillSubjects()
{
    QStringList subjects;
    try {
        subjects = driverMode() ? readAlertDrivers(m_ctx.db) : readAlertVehicles(m_ctx.db);
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    liste_vehicule->clear();
    liste_vehicule->addItems(subjects);
    // No subject is preselected; while the index stays -1, OK passes an empty subject to the
    // checks.
    liste_vehicule->setCurrentIndex(-1);
}

void TForm_newalerte::type_alerteChange()
{
    // Index 1 means driver; every other index is treated as a vehicle.
    const bool driver = type_alerte->itemIndex() == 1;
    if (!driver)
        choix_kiloClick();
    setDriverMode(driver);
    fillSubjects();
}

void TForm_newalerte::LMDShapeButton1Click()
{
    AlertForm form = readForm();
    form.isNew = true;
    form.subject = liste_vehicule->currentIndex() >= 0 ? liste_vehicule->currentText() : QString();
    // Key 0 is used because a new reminder has no stored row to leave out of the checks.
    if (!checkForm(form, 0))
        return;
    if (guardedWrite(m_ctx, [&] { insertAlert(m_ctx.db, alertFromForm(form)); }))
        accept();
}

}  // namespace kt
