/*
 * Implements the maintenance window that the entry and editing subclasses share: an oil change
 * box, an oil kind radio group and three filter boxes, added to the common fields. The constructor
 * sets a blank row's defaults, wires the oil change box, lays the fields out and opens the record.
 * The base class calls showOwn to copy a row's values into the controls and collectOwn to copy
 * them back, with each box stored as 0 or 1.
 */
#include "entries/ui/maintenance_dialog.h"

#include "core/app_context.h"
#include "entries/picture_filters.h"
#include "entries/ui/entry_widgets.h"
#include "entries/ui/picture_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace kt {

namespace {

QCheckBox* namedBox(QWidget* parent, const char* name)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Converts a checkbox to the 0 or 1 that the row's integer columns hold.
int flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

MaintenanceDialog::MaintenanceDialog(AppContext& ctx, Mode mode, QWidget* parent)
    : SimpleEntryDialog(ctx, kKindMaintenance, mode, 5, parent),
      vidange(namedBox(this, "vidange")),
      type_huile(new RadioGroup({QString(), QString(), QString()}, this)),
      filtre_huile(namedBox(this, "filtre_huile")),
      filtre_air(namedBox(this, "filtre_air")),
      filtre_gasoil(namedBox(this, "filtre_gasoil"))
{
    type_huile->setObjectName(QStringLiteral("type_huile"));
    // What a new maintenance row holds before anything is typed.
    m_row.vidange = 0;
    // When showOwn displays this row, oil kind 0 selects the first caption, synthetic.
    m_row.typeHuile = 0;
    m_row.filtreHuile = 0;
    m_row.filtreAir = 0;
    m_row.filtreGas = 0;

    // A click, not a change of state: loading a row leaves the group enabled.
    connect(vidange, &QCheckBox::clicked, this, &MaintenanceDialog::vidangeClick);
    // Both modes restrict the picture panel to readable picture types, unlike the expense window,
    // where only editing does.
    pictures->setFileFilter(readablePictureFilter(ctx.english()));

    layOut();
    openRecord();
    finishWindow();
}

void MaintenanceDialog::layOut()
{
    const bool en = m_ctx.english();
    setWindowTitle(editing() ? m_ctx.tr2("Visualisation d'un entretien", "Edit a maintenance")
                             : m_ctx.tr2("Saisie d'un nouvel entretien", "New maintenance"));
    addField("Label4", liste_vehicule)->setText(m_ctx.tr2("Véhicule :", "Vehicle :"));
    addField("Label1", date_plein)->setText(QStringLiteral("Date :"));
    addField("Label2", kilometrage)->setText(odometerLabelText());
    addWideField(vidange);
    addWideField(type_huile);
    addWideField(filtre_huile);
    addWideField(filtre_air);
    addWideField(filtre_gasoil);
    addField("Label3", montant, dev1)->setText(m_ctx.tr2("Montant :", "Total cost :"));
    addField("Label6", liste_chauffeur)->setText(m_ctx.tr2("Chauffeur :", "Driver :"));
    addField("Label12", liste_lieu)->setText(m_ctx.tr2("Lieu d'achat :", "Purchase place :"));

    date_plein->setToolTip(m_ctx.tr2("Date de l'entretien", "Date of maintenance"));
    montant->setToolTip(m_ctx.tr2("Montant de l'entretien", "Total cost of maintenance"));
    vidange->setText(m_ctx.tr2("Vidange huile moteur", "Oil changed"));
    vidange->setToolTip(m_ctx.tr2("Vidange huile moteur", "Check if engine oil was changed"));
    type_huile->setTitle(m_ctx.tr2("Huile :", "Oil :"));
    // Captions are in index order, so typeHuile stores 0 for synthetic, 1 for half synthetic and 2
    // for mineral.
    type_huile->setCaptions(en ? QStringList{"Synthetic", "Half synthetic", "Mineral"}
                               : QStringList{QStringLiteral("Synthèse"), QStringLiteral("Semi-synthèse"),
                                             QStringLiteral("Minérale")});
    type_huile->setToolTip(m_ctx.tr2("Type d'huile utilisée", "Oil type"));
    filtre_huile->setText(m_ctx.tr2("Changement Filtre Huile", "Oil filter changed"));
    filtre_huile->setToolTip(m_ctx.tr2("Changement du filtre à huile", "Check if oil filter was changed"));
    filtre_air->setText(m_ctx.tr2("Changement Filtre Air", "Air filter changed"));
    filtre_air->setToolTip(m_ctx.tr2("Changement du filtre à air", "Check if air filter was changed"));
    // Only the fuel filter texts differ between the modes, and the English caption is the same in
    // both.
    if (editing()) {
        filtre_gasoil->setText(m_ctx.tr2("Changement Filtre Essence/Gas-oil", "Fuel filter changed"));
        filtre_gasoil->setToolTip(m_ctx.tr2("Changement du filtre à essence ou gas-oil", "Check if fuel filter was changed"));
    } else {
        filtre_gasoil->setText(m_ctx.tr2("Changement Filtre Carburant", "Fuel filter changed"));
        filtre_gasoil->setToolTip(m_ctx.tr2("Changement du filtre carburant", "Check if fuel filter was changed"));
    }
}

// Unticking the box disables the oil kind group but keeps its selection, which collectOwn still
// writes.
void MaintenanceDialog::vidangeClick() { type_huile->setEnabled(vidange->isChecked()); }

void MaintenanceDialog::showOwn(const EntryRow& row)
{
    // A missing flag reads as unticked. A missing oil kind passes -1, the index that collectOwn
    // treats as no kind.
    vidange->setChecked(row.vidange.value_or(0) != 0);
    type_huile->setItemIndex(row.typeHuile.value_or(-1));
    filtre_huile->setChecked(row.filtreHuile.value_or(0) != 0);
    filtre_air->setChecked(row.filtreAir.value_or(0) != 0);
    filtre_gasoil->setChecked(row.filtreGas.value_or(0) != 0);
}

void MaintenanceDialog::collectOwn(EntryRow& row)
{
    row.vidange = flag(vidange);
    // Written whatever the oil change box shows; a row without oil kind keeps none.
    if (type_huile->itemIndex() >= 0)
        row.typeHuile = type_huile->itemIndex();
    row.filtreHuile = flag(filtre_huile);
    row.filtreAir = flag(filtre_air);
    row.filtreGas = flag(filtre_gasoil);
}

}  // namespace kt
