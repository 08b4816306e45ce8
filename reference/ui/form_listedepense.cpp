/*
 * Manages expense categories in a dialog: a sorted list from readCategoryNames, a field with an
 * Add button for a new name, Delete on a button and in a context menu, and Rename in the menu. Add
 * and Delete write through guardedWrite and then update the list in place without reloading it.
 * Rename puts the selected name in session.nameUnderEdit, runs TForm_nouvelle through runModal and
 * reloads the list. OK only closes.
 */
#include "reference/ui/form_listedepense.h"

#include "core/app_context.h"
#include "core/database.h"
#include "core/ui/guarded_write.h"
#include "core/ui/window_conventions.h"
#include "reference/category_repository.h"
#include "reference/name_checks.h"
#include "reference/ui/form_nouvelle.h"
#include "reference/vehicle_names.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt {

TForm_listedepense::TForm_listedepense(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_listedepense"));
    setWindowTitle(ctx.tr2(QStringLiteral("Gestion des dépenses"), QStringLiteral("Expenses management")));

    Label1 = new QLabel(ctx.tr2(QStringLiteral("Liste des dépenses :"), QStringLiteral("List of expenses :")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    liste_depenses = new QListWidget(this);
    liste_depenses->setObjectName(QStringLiteral("liste_depenses"));
    liste_depenses->setSelectionMode(QAbstractItemView::SingleSelection);
    Label1->setBuddy(liste_depenses);

    Label2 = new QLabel(ctx.tr2(QStringLiteral("Nouvelle dépense :"), QStringLiteral("New expense :")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    nom_depense = new QLineEdit(this);
    nom_depense->setObjectName(QStringLiteral("nom_depense"));
    // Uses the same length limit as the rename window applies to a category name.
    nom_depense->setMaxLength(kCategoryNameMaxLength);
    Label2->setBuddy(nom_depense);

    Ajou = new QPushButton(ctx.tr2(QStringLiteral("&Ajoute"), QStringLiteral("&Add")), this);
    Ajou->setObjectName(QStringLiteral("Ajou"));
    suppr = new QPushButton(ctx.tr2(QStringLiteral("&Supprime"), QStringLiteral("&Delete")), this);
    suppr->setObjectName(QStringLiteral("suppr"));
    LMDShapeButton1 = new QPushButton(QStringLiteral("&OK"), this);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton3 = new QPushButton(ctx.tr2(QStringLiteral("&Aide"), QStringLiteral("&Help")), this);
    LMDShapeButton3->setObjectName(QStringLiteral("LMDShapeButton3"));
    // Auto-default is off for all four buttons, so Enter does not press whichever one has focus.
    for (QPushButton* button : {Ajou, suppr, LMDShapeButton1, LMDShapeButton3})
        button->setAutoDefault(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Supprime1 = PopupMenu1->addAction(ctx.tr2(QStringLiteral("&Supprime"), QStringLiteral("&Delete")));
    Supprime1->setObjectName(QStringLiteral("Supprime1"));
    Renomme1 = PopupMenu1->addAction(ctx.tr2(QStringLiteral("&Renomme"), QStringLiteral("&Rename")));
    Renomme1->setObjectName(QStringLiteral("Renomme1"));
    liste_depenses->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(liste_depenses, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(liste_depenses->viewport()->mapToGlobal(at)); });

    auto* add = new QHBoxLayout;
    add->addWidget(Label2);
    add->addWidget(nom_depense, 1);
    add->addWidget(Ajou);
    auto* side = new QVBoxLayout;
    side->addWidget(suppr);
    side->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(liste_depenses, 1, 0);
    grid->addLayout(side, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(add);
    layout->addLayout(buttons);

    connect(Ajou, &QPushButton::clicked, this, &TForm_listedepense::AjouClick);
    connect(suppr, &QPushButton::clicked, this, &TForm_listedepense::supprClick);
    connect(Supprime1, &QAction::triggered, this, &TForm_listedepense::supprClick);
    connect(Renomme1, &QAction::triggered, this, &TForm_listedepense::Renomme1Click);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_listedepense::LMDShapeButton1Click);
    const AppSettings* settings = &ctx.settings;
    // Help context 29, matching options.helpContext below.
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 29); });

    fillList();

    WindowOptions options;
    options.helpContext = 29;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_listedepense::fillList()
{
    QStringList names = readCategoryNames(m_ctx.db);
    // Categories use the same sortVehicleNames ordering as vehicles. The clear comes after the
    // read, so the whole list is replaced at once.
    sortVehicleNames(names);
    liste_depenses->clear();
    liste_depenses->addItems(names);
}

QString TForm_listedepense::selectedName() const
{
    const QList<QListWidgetItem*> selected = liste_depenses->selectedItems();
    // With single selection, first() is the only selected item; its text is used as shown, without
    // trimming.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QStringList TForm_listedepense::listedNames() const
{
    QStringList names;
    for (int i = 0; i < liste_depenses->count(); ++i)
        names << liste_depenses->item(i)->text();
    return names;
}

void TForm_listedepense::AjouClick()
{
    // The names shown serve both the duplicate check and the insert position, so the database is
    // not read again.
    const QStringList listed = listedNames();
    const NameCheck check = checkNewCategory(nom_depense->text(), listed);
    // A non-zero messageId means the name was refused: the message is shown and nothing is
    // written. Otherwise check.name, not the raw field text, is what gets stored and listed.
    if (check.messageId != 0) {
        m_ctx.message(check.messageId);
        return;
    }
    if (!guardedWrite(m_ctx, [&] { addCategory(m_ctx.db, check.name); }))
        return;
    // Inserts at sortedPosition among the names listed before the add, so the list stays in order
    // without a reload. The name field keeps its text.
    liste_depenses->insertItem(int(sortedPosition(listed, check.name)), check.name);
}

void TForm_listedepense::supprClick()
{
    const QString name = selectedName();
    // With nothing selected, message 62 is shown and no question is asked.
    if (name.isEmpty()) {
        m_ctx.message(62);
        return;
    }
    const QString question = m_ctx.tr2(QStringLiteral("Voulez vous supprimer cette dépense "),
                                       QStringLiteral("Do you want to delete this expense "));
    if (!m_ctx.ask(question + name + QStringLiteral(" ?")))
        return;
    // The list stays as it is when guardedWrite reports that the deletion did not go through.
    if (!guardedWrite(m_ctx, [&] { deleteCategory(m_ctx.db, name); }))
        return;
    // Under single selection, this is the row named in the question.
    delete liste_depenses->selectedItems().first();
}

void TForm_listedepense::Renomme1Click()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        m_ctx.message(62);
        return;
    }
    const QString question = m_ctx.tr2(QStringLiteral("Voulez vous renommer cette dépense "),
                                       QStringLiteral("Do you want to rename this expense "));
    if (!m_ctx.ask(question + name + QStringLiteral(" ?")))
        return;
    // TForm_nouvelle copies nameUnderEdit in its constructor, so it must be set before the window
    // is built.
    m_ctx.session.nameUnderEdit = name;
    TForm_nouvelle window(m_ctx, this);
    runModal(window);
    // The list is reloaded from the database whatever runModal returned, so a confirmed rename
    // shows up and a cancelled one changes nothing.
    fillList();
}

// OK only closes; Add, Delete and Rename have already written their changes.
void TForm_listedepense::LMDShapeButton1Click() { accept(); }

}  // namespace kt
