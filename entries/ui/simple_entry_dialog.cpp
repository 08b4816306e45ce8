#include "entries/ui/simple_entry_dialog.h"

#include "core/app_context.h"
#include "entries/entry_lookups.h"
#include "entries/entry_repository.h"
#include "entries/ui/entry_widgets.h"
#include "entries/ui/picture_panel.h"

namespace kt {

SimpleEntryDialog::SimpleEntryDialog(AppContext& ctx, RecordKind kind, Mode mode, int helpContext, QWidget* parent)
    : EntryDialog(ctx, helpContext, parent), m_mode(mode)
{
    m_row.kind = kind;
    // A new row holds an empty comment rather than none.
    m_row.comment = QString::fromLatin1("");
    // A refund or a credit is entered as a negative amount; nothing here divides by it.
    montant->allowNegative();
}

void SimpleEntryDialog::openRecord()
{
    guarded([this] {
        fillLists(loadPickLists(m_ctx.db));
        fillOwnLists();
    });
    if (!editing()) {
        date_plein->setDate(m_ctx.today());
        showOwn(m_row);
        proposeLastVehicle();
        return;
    }
    if (const std::optional<EntryRow> row = loadCurrentRecord()) {
        m_row = *row;
        showCommon(m_row);
        showOwn(m_row);
    }
}

void SimpleEntryDialog::liste_vehiculeChange()
{
    if (editing())
        m_ctx.settings.lastCar = m_vehicle;
    if (const std::optional<qint64> reading = highestReading(m_ctx.db, m_vehicle))
        kilometrage->setValue(double(*reading));
    proposeDriver();
}

void SimpleEntryDialog::LMDShapeButton1Click()
{
    if (editing() && !m_found) {
        // The record vanished before the window opened: there is nothing to save.
        reject();
        return;
    }
    if (!checkVehicle() || !checkOdometer())
        return;
    if (!montant->value()) {  // 0 is an amount
        m_ctx.message(10);
        return;
    }
    EntryRow row = m_row;
    collectCommon(row);
    // An emptied memo leaves the row's empty comment as it was (empty text or none).
    if (row.comment.isNull() && m_row.comment.isEmpty())
        row.comment = m_row.comment;
    collectOwn(row);
    const bool saved = save([&] {
        if (editing())
            updateEntry(m_ctx.db, m_key, row, pictures->changed());
        else
            insertEntry(m_ctx.db, row);
    });
    if (saved)
        accept();
}

}  // namespace kt
