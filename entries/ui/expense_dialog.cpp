/*
 * Builds the expense window that both the entry and the editing subclasses use, adding a category
 * combo to the common fields. The constructor lays the fields out and then opens the record. The
 * base class calls back fillOwnLists to load the categories, showOwn to select a row's category
 * and collectOwn to write it back into the row.
 */
#include "entries/ui/expense_dialog.h"

#include "core/app_context.h"
#include "entries/entry_lookups.h"
#include "entries/picture_filters.h"
#include "entries/ui/entry_widgets.h"
#include "entries/ui/picture_panel.h"

#include <QComboBox>
#include <QLabel>

namespace kt {

ExpenseDialog::ExpenseDialog(AppContext& ctx, Mode mode, QWidget* parent)
    : SimpleEntryDialog(ctx, kKindExpense, mode, 17, parent), liste_depense(new QComboBox(this))
{
    liste_depense->setObjectName(QStringLiteral("liste_depense"));
    // Only the editing window narrows its picture panel to readable picture types; the entry
    // window leaves the panel's filter unchanged here.
    if (editing())
        pictures->setFileFilter(readablePictureFilter(ctx.english()));
    // The fields are laid out before openRecord loads the record into them.
    layOut();
    openRecord();
    // The entry window never shows hints; the editing window follows the setting.
    finishWindow({}, !editing());
}

void ExpenseDialog::layOut()
{
    setWindowTitle(editing() ? m_ctx.tr2("Visualisation d'une dépense", "Edit expense")
                             : m_ctx.tr2("Saisie d'une dépense", "New expense"));
    addField("Label4", liste_vehicule)->setText(m_ctx.tr2("Véhicule :", "Vehicle :"));
    addField("Label1", date_plein)->setText(QStringLiteral("Date :"));
    addField("Label2", kilometrage)->setText(odometerLabelText());
    addField("Label5", liste_depense)->setText(m_ctx.tr2("Dépense :", "Expense :"));
    addField("Label3", montant, dev1)->setText(m_ctx.tr2("Montant :", "Total cost :"));
    addField("Label6", liste_chauffeur)->setText(m_ctx.tr2("Chauffeur :", "Driver :"));
    addField("Label12", liste_lieu)->setText(m_ctx.tr2("Lieu d'achat :", "Purchase place :"));

    date_plein->setToolTip(m_ctx.tr2("Date de la dépense", "Date of expense"));
    montant->setToolTip(m_ctx.tr2("Montant de la dépense", "Total cost of expense"));
    liste_depense->setToolTip(m_ctx.tr2("Liste des dépenses", "List of expenses"));
}

void ExpenseDialog::fillOwnLists() { fillPickList(*liste_depense, loadExpenseCategories(m_ctx.db)); }

void ExpenseDialog::showOwn(const EntryRow& row)
{
    // A category deleted since shows no selection; the row keeps its text.
    selectPickItem(*liste_depense, row.typeDepense);
}

void ExpenseDialog::collectOwn(EntryRow& row)
{
    // With no item selected, the row's previous category text is kept rather than cleared.
    if (liste_depense->currentIndex() >= 0)
        row.typeDepense = liste_depense->currentText();
}

}  // namespace kt
