/*
 * Shows one stored reminder for editing, keyed by the alert key the list put in the session before
 * opening it. affiche loads the row and fills the shared form while the subject stays read-only.
 * OK checks the form, leaving this key out, and updates the row. It reports a reminder that is no
 * longer there instead of closing.
 */
#include "alerts/ui/form_zoomalerte.h"

#include "alerts/alert_editing.h"
#include "alerts/alert_repository.h"
#include "core/app_context.h"
#include "core/error_messages.h"
#include "core/ui/guarded_write.h"

#include <QLineEdit>

namespace kt {

TForm_zoomalerte::TForm_zoomalerte(AppContext& ctx, QWidget* parent)
    : AlertEditor(ctx, Kind::Detail, parent), m_key(ctx.session.currentAlertKey)
{
    setObjectName(QStringLiteral("Form_zoomalerte"));
    affiche();
    finishWindow();
    entretien->setFocus();  // the subject above it cannot change
}

void TForm_zoomalerte::affiche()
{
    // Key 0 means no reminder was chosen, and the fields keep their defaults.
    if (m_key == 0)
        return;
    std::optional<AlertRow> row;
    try {
        row = readAlert(m_ctx.db, m_key);
    } catch (const fb::DatabaseError& e) {
        m_ctx.prompts.message(databaseErrorMessage(e.message(), m_ctx.english()));
    }
    if (!row)
        return;
    // A missing kind counts as 0, which marks a vehicle reminder for the check in OK.
    m_kind = row->kind.value_or(0);
    // The current widget state is the base the stored row is laid over, so fields the row leaves
    // unset keep their defaults.
    AlertForm form = readForm();
    showAlertInForm(*row, form);
    vehicule->setText(form.subject);
    showForm(form);
}

void TForm_zoomalerte::LMDShapeButton1Click()
{
    AlertForm form = readForm();
    form.isNew = false;
    // Kind codes of 50 and above mark a driver reminder; the subject cannot be changed here.
    form.driver = m_kind >= 50;
    form.subject = vehicule->text();
    if (!checkForm(form, m_key))
        return;
    AlertRow row = alertFromForm(form);
    row.key = m_key;
    bool saved = false;
    // A key of 0, or an update that matches no row, leaves saved false.
    if (!guardedWrite(m_ctx, [&] { saved = m_key != 0 && updateAlert(m_ctx.db, row); }))
        return;
    if (!saved) {
        // Deleted since the window opened: nothing to save it into.
        m_ctx.message(12);
        return;
    }
    accept();
}

}  // namespace kt
