/*
 * Manages vehicles in a dialog: a sorted list from readVehicleNames, a name field with Add, Delete
 * on a button and in a context menu, and menu entries for Rename and details. Double-clicking also
 * opens the details. Add and Delete write through guardedWrite and then update the list in place.
 * Rename and details put the selected name in session.nameUnderEdit and run, through runModal,
 * TForm_nouveau in rename mode or TForm_car. Only Rename reloads the list afterwards, and OK just
 * closes.
 */
#include "reference/ui/form_vehicule.h"

#include "core/app_context.h"
#include "core/database.h"
#include "core/ui/window_conventions.h"
#include "reference/ui/form_car.h"
#include "reference/ui/form_nouveau.h"
#include "core/ui/guarded_write.h"
#include "reference/vehicle_names.h"
#include "reference/vehicle_repository.h"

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

TForm_vehicule::TForm_vehicule(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form_vehicule"));
    setWindowTitle(ctx.tr2(QStringLiteral("Gestion des véhicules"), QStringLiteral("Vehicles management")));

    Label1 = new QLabel(ctx.tr2(QStringLiteral("Liste des véhicules :"), QStringLiteral("List of vehicles :")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    liste_vehicule = new QListWidget(this);
    liste_vehicule->setObjectName(QStringLiteral("liste_vehicule"));
    liste_vehicule->setSelectionMode(QAbstractItemView::SingleSelection);
    Label1->setBuddy(liste_vehicule);

    Label2 = new QLabel(ctx.tr2(QStringLiteral("Nouveau véhicule :"), QStringLiteral("New Vehicle :")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    nom_vehicule = new QLineEdit(this);
    nom_vehicule->setObjectName(QStringLiteral("nom_vehicule"));
    // Uses the same length limit as the vehicle-name window when creating a vehicle.
    nom_vehicule->setMaxLength(kVehicleNameMaxLength);
    nom_vehicule->setToolTip(ctx.tr2(QStringLiteral("Tapez le nom du nouveau véhicule"),
                                     QStringLiteral("Enter the name of the new vehicle")));
    Label2->setBuddy(nom_vehicule);

    Ajou = new QPushButton(ctx.tr2(QStringLiteral("&Ajoute"), QStringLiteral("&Add")), this);
    Ajou->setObjectName(QStringLiteral("Ajou"));
    Ajou->setToolTip(ctx.tr2(QStringLiteral("Ajoute un nouveau véhicule"), QStringLiteral("Add a new vehicle")));
    suppr = new QPushButton(ctx.tr2(QStringLiteral("&Supprime"), QStringLiteral("&Delete")), this);
    suppr->setObjectName(QStringLiteral("suppr"));
    suppr->setToolTip(
        ctx.tr2(QStringLiteral("Supprime le véhicule sélectionné"), QStringLiteral("Delete the selected vehicle")));
    LMDShapeButton1 = new QPushButton(QStringLiteral("&OK"), this);
    LMDShapeButton1->setObjectName(QStringLiteral("LMDShapeButton1"));
    LMDShapeButton3 = new QPushButton(ctx.tr2(QStringLiteral("&Aide"), QStringLiteral("&Help")), this);
    LMDShapeButton3->setObjectName(QStringLiteral("LMDShapeButton3"));
    // With auto-default off, Enter does not press the focused button; Enter in the name field goes
    // to AjouClick through enterInField below.
    for (QPushButton* button : {Ajou, suppr, LMDShapeButton1, LMDShapeButton3})
        button->setAutoDefault(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Supprime1 = PopupMenu1->addAction(ctx.tr2(QStringLiteral("&Supprime"), QStringLiteral("&Delete")));
    Supprime1->setObjectName(QStringLiteral("Supprime1"));
    Renomme1 = PopupMenu1->addAction(ctx.tr2(QStringLiteral("&Renomme"), QStringLiteral("&Rename")));
    Renomme1->setObjectName(QStringLiteral("Renomme1"));
    Detail1 = PopupMenu1->addAction(ctx.tr2(QStringLiteral("&Detail"), QStringLiteral("&Features")));
    Detail1->setObjectName(QStringLiteral("Detail1"));
    liste_vehicule->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from viewport to screen coordinates.
    connect(liste_vehicule, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(liste_vehicule->viewport()->mapToGlobal(at)); });

    auto* add = new QHBoxLayout;
    add->addWidget(Label2);
    add->addWidget(nom_vehicule, 1);
    add->addWidget(Ajou);
    auto* side = new QVBoxLayout;
    side->addWidget(suppr);
    side->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(liste_vehicule, 1, 0);
    grid->addLayout(side, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(LMDShapeButton1);
    buttons->addWidget(LMDShapeButton3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(add);
    layout->addLayout(buttons);

    connect(Ajou, &QPushButton::clicked, this, &TForm_vehicule::AjouClick);
    connect(suppr, &QPushButton::clicked, this, &TForm_vehicule::supprClick);
    connect(Supprime1, &QAction::triggered, this, &TForm_vehicule::supprClick);
    connect(Renomme1, &QAction::triggered, this, &TForm_vehicule::Renomme1Click);
    connect(Detail1, &QAction::triggered, this, &TForm_vehicule::Detail1Click);
    // The clicked item passed by the signal is dropped; Detail1Click works from the current
    // selection instead.
    connect(liste_vehicule, &QListWidget::itemDoubleClicked, this, &TForm_vehicule::Detail1Click);
    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_vehicule::LMDShapeButton1Click);
    const AppSettings* settings = &ctx.settings;
    // Help context 20, the same value as options.helpContext below.
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 20); });

    fillList();

    WindowOptions options;
    options.helpContext = 20;
    options.onOk = [this] { LMDShapeButton1Click(); };
    // A name just typed is meant to be added, not dropped with the window.
    options.enterInField = {{nom_vehicule, [this] { AjouClick(); }}};
    applyWindowConventions(*this, ctx, options);
}

void TForm_vehicule::fillList()
{
    QStringList names = readVehicleNames(m_ctx.db);
    // Sorted before display; AjouClick then inserts at sortedPosition instead of reloading.
    sortVehicleNames(names);
    liste_vehicule->clear();
    liste_vehicule->addItems(names);
}

QString TForm_vehicule::selectedName() const
{
    const QList<QListWidgetItem*> selected = liste_vehicule->selectedItems();
    // Returns the untrimmed text. Detail1Click trims it, while the other callers use it as shown.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TForm_vehicule::AjouClick()
{
    // checkVehicleName refuses a name with a non-zero messageId; otherwise check.name is what gets
    // compared, stored and listed.
    const VehicleNameCheck check = checkVehicleName(nom_vehicule->text());
    if (check.messageId != 0) {
        m_ctx.message(check.messageId);
        return;
    }
    QStringList listed;
    for (int i = 0; i < liste_vehicule->count(); ++i)
        listed << liste_vehicule->item(i)->text();
    // Duplicates are found among the names shown, ignoring case, so a name that differs only in
    // case is refused with message 59 before any write.
    if (containsIgnoringCase(listed, check.name)) {
        m_ctx.message(59);
        return;
    }
    // The list changes only when guardedWrite reports that the add went through.
    if (!guardedWrite(m_ctx, [&] { addVehicle(m_ctx.db, check.name); }))
        return;
    // The position is computed against the names before the insert, which keeps the list sorted
    // without a reload.
    liste_vehicule->insertItem(int(sortedPosition(listed, check.name)), check.name);
}

void TForm_vehicule::supprClick()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        m_ctx.message(14);
        return;
    }
    const QString question = m_ctx.tr2(QStringLiteral("Voulez vous supprimer le véhicule "),
                                       QStringLiteral("Do you want to delete the vehicle "));
    if (!m_ctx.ask(question + name + QStringLiteral(" ?")))
        return;
    // deleted stays false unless deleteVehicle ran inside the guarded write and returned true;
    // only then is the list touched.
    bool deleted = false;
    guardedWrite(m_ctx, [&] { deleted = deleteVehicle(m_ctx.db, name); });
    if (!deleted)
        return;
    // Under single selection, this is the row whose name was just deleted.
    delete liste_vehicule->selectedItems().first();
}

void TForm_vehicule::Renomme1Click()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        m_ctx.message(14);
        return;
    }
    const QString question = m_ctx.tr2(QStringLiteral("Voulez vous renommer le véhicule "),
                                       QStringLiteral("Do you want to rename the vehicle "));
    if (!m_ctx.ask(question + name + QStringLiteral(" ?")))
        return;
    // TForm_nouveau reads nameUnderEdit when it is built in rename mode, so this must come first.
    m_ctx.session.nameUnderEdit = name;
    TForm_nouveau window(m_ctx, TForm_nouveau::Mode::Rename, this);
    runModal(window);
    // The list is reloaded whatever runModal returned, which picks up a rename if one was written.
    fillList();
}

void TForm_vehicule::Detail1Click()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        m_ctx.message(14);
        return;
    }
    // The name is trimmed here, unlike in Renomme1Click, and the list is not reloaded after the
    // details window closes.
    m_ctx.session.nameUnderEdit = name.trimmed();
    TForm_car window(m_ctx, this);
    runModal(window);
}

// OK only closes; Add, Delete and Rename have already written their changes.
void TForm_vehicule::LMDShapeButton1Click() { accept(); }

}  // namespace kt
