/*
 * Asks for a vehicle name in one of two modes. NewVehicle adds a vehicle with that name; Rename
 * prefills the field with session.nameUnderEdit and renames that vehicle. The constructor reads
 * the old name only once, so the caller sets nameUnderEdit before building the window. OK
 * validates the name with checkVehicleName, refuses an unchanged rename and checks for a clash
 * inside guardedWrite before writing. The window closes only when the write ran.
 */
#include "reference/ui/form_nouveau.h"

#include "core/app_context.h"
#include "core/database.h"
#include "core/ui/dialog_buttons.h"
#include "core/ui/window_conventions.h"
#include "core/ui/guarded_write.h"
#include "reference/vehicle_names.h"
#include "reference/vehicle_repository.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt {

TForm_nouveau::TForm_nouveau(AppContext& ctx, Mode mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_mode(mode)
{
    setObjectName(QStringLiteral("Form_nouveau"));
    setWindowTitle(ctx.tr2(QStringLiteral("Nouveau Véhicule"), QStringLiteral("New Vehicle")));

    Label1 = new QLabel(ctx.tr2(QStringLiteral("Nouveau véhicule :"), QStringLiteral("New Vehicle :")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    nom_vehicule = new QLineEdit(this);
    nom_vehicule->setObjectName(QStringLiteral("nom_vehicule"));
    nom_vehicule->setMaxLength(kVehicleNameMaxLength);
    nom_vehicule->setToolTip(ctx.tr2(QStringLiteral("Tapez le nom du nouveau véhicule"),
                                     QStringLiteral("Enter the name of the new vehicle")));
    Label1->setBuddy(nom_vehicule);
    // Only rename mode keeps an old name; in NewVehicle mode m_oldName stays empty and the field
    // starts blank.
    if (mode == Mode::Rename) {
        m_oldName = ctx.session.nameUnderEdit;
        // A longer name written by another program shows whole, so an untouched OK renames nothing.
        nom_vehicule->setMaxLength(qMax(kVehicleNameMaxLength, int(m_oldName.size())));
        nom_vehicule->setText(m_oldName);
    }

    const DialogButtons dialogButtons = makeDialogButtons(this, ctx.english());
    LMDShapeButton1 = dialogButtons.ok;
    LMDShapeButton2 = dialogButtons.cancel;
    LMDShapeButton3 = dialogButtons.help;

    auto* fields = new QHBoxLayout;
    fields->addWidget(Label1);
    fields->addWidget(nom_vehicule, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(dialogButtons.row);

    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_nouveau::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &QDialog::reject);
    const AppSettings* settings = &ctx.settings;
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 2); });

    WindowOptions options;
    options.helpContext = 2;
    options.screenShare = 0.5;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_nouveau::LMDShapeButton1Click()
{
    const VehicleNameCheck check = checkVehicleName(nom_vehicule->text());
    if (check.messageId != 0) {
        m_ctx.message(check.messageId);
        return;
    }
    // The checked name is compared with the trimmed old name. A match shows message 47 and the
    // window stays open.
    if (m_mode == Mode::Rename && check.name == m_oldName.trimmed()) {
        m_ctx.message(47);
        return;
    }
    bool done = false;
    // guardedWrite's own result is not used here. done records whether the add or rename ran to
    // its end, so a taken name or an unfinished write leaves the window open.
    guardedWrite(m_ctx, [&] {
        // NewVehicle checks the name with vehicleNameExists; Rename also passes the old name to
        // anotherVehicleNamedAlike.
        const bool taken = m_mode == Mode::NewVehicle ? vehicleNameExists(m_ctx.db, check.name)
                                                      : anotherVehicleNamedAlike(m_ctx.db, check.name, m_oldName);
        if (taken) {
            m_ctx.message(59);
            return;
        }
        if (m_mode == Mode::NewVehicle)
            addVehicle(m_ctx.db, check.name);
        else
            renameVehicle(m_ctx.db, m_oldName, check.name);
        done = true;
    });
    if (done)
        accept();
}

}  // namespace kt
