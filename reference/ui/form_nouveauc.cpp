/*
 * Renames one driver. The constructor copies session.nameUnderEdit into m_oldName and prefills the
 * field with it, so the caller must set that name before building the window. OK re-reads the
 * drivers and lets checkDriverRename validate the typed name against the old name and that list.
 * It then renames inside guardedWrite, and the window closes only when the rename ran.
 */
#include "reference/ui/form_nouveauc.h"

#include "core/app_context.h"
#include "core/database.h"
#include "core/ui/dialog_buttons.h"
#include "core/ui/guarded_write.h"
#include "core/ui/window_conventions.h"
#include "reference/driver_repository.h"
#include "reference/name_checks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt {

// The old name is taken here, once; later changes to nameUnderEdit do not reach this window.
TForm_nouveauc::TForm_nouveauc(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_oldName(ctx.session.nameUnderEdit)
{
    setObjectName(QStringLiteral("Form_nouveauc"));
    setWindowTitle(ctx.tr2(QStringLiteral("Nouveau chauffeur"), QStringLiteral("New Driver")));

    Label1 = new QLabel(ctx.tr2(QStringLiteral("Nouveau chauffeur :"), QStringLiteral("New driver :")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    nom_chauffeur = new QLineEdit(m_oldName, this);
    nom_chauffeur->setObjectName(QStringLiteral("nom_chauffeur"));
    nom_chauffeur->setMaxLength(kDriverNameMaxLength);
    Label1->setBuddy(nom_chauffeur);

    const DialogButtons dialogButtons = makeDialogButtons(this, ctx.english());
    LMDShapeButton1 = dialogButtons.ok;
    LMDShapeButton2 = dialogButtons.cancel;
    LMDShapeButton3 = dialogButtons.help;

    auto* fields = new QHBoxLayout;
    fields->addWidget(Label1);
    fields->addWidget(nom_chauffeur, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(dialogButtons.row);

    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_nouveauc::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &QDialog::reject);
    const AppSettings* settings = &ctx.settings;
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 2); });

    WindowOptions options;
    options.helpContext = 2;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_nouveauc::LMDShapeButton1Click()
{
    // Without an old name there is nothing to rename: OK does nothing and the window stays open
    // until Cancel.
    if (m_oldName.isEmpty())
        return;
    bool done = false;
    guardedWrite(m_ctx, [&] {
        // The driver list is read inside the guarded write, so the check sees the names stored at
        // the moment of writing.
        const NameCheck check = checkDriverRename(m_oldName, nom_chauffeur->text(), readDriversInOrder(m_ctx.db));
        if (check.messageId != 0) {
            m_ctx.message(check.messageId);
            return;
        }
        renameDriver(m_ctx.db, m_oldName, check.name);
        done = true;
    });
    // done stays false on a refused name or an unfinished write, which keeps the window open for
    // another try.
    if (done)
        accept();
}

}  // namespace kt
