/*
 * Renames one expense category. The constructor copies session.nameUnderEdit into m_oldName and
 * prefills the field, so the caller sets that name first. OK reads the stored categories and has
 * checkCategoryRename validate the typed name against the old name and that list. It renames
 * inside guardedWrite, and the window closes only when that ran.
 */
#include "reference/ui/form_nouvelle.h"

#include "core/app_context.h"
#include "core/database.h"
#include "core/ui/dialog_buttons.h"
#include "core/ui/guarded_write.h"
#include "core/ui/window_conventions.h"
#include "reference/category_repository.h"
#include "reference/name_checks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt {

TForm_nouvelle::TForm_nouvelle(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_oldName(ctx.session.nameUnderEdit)
{
    setObjectName(QStringLiteral("Form_nouvelle"));
    setWindowTitle(ctx.tr2(QStringLiteral("Nouvelle dépense"), QStringLiteral("New expense")));

    Label1 = new QLabel(ctx.tr2(QStringLiteral("Nouvelle dépense :"), QStringLiteral("New expense :")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    nom_depense = new QLineEdit(m_oldName, this);
    nom_depense->setObjectName(QStringLiteral("nom_depense"));
    nom_depense->setMaxLength(kCategoryNameMaxLength);
    Label1->setBuddy(nom_depense);

    const DialogButtons dialogButtons = makeDialogButtons(this, ctx.english());
    LMDShapeButton1 = dialogButtons.ok;
    LMDShapeButton2 = dialogButtons.cancel;
    LMDShapeButton3 = dialogButtons.help;

    auto* fields = new QHBoxLayout;
    fields->addWidget(Label1);
    fields->addWidget(nom_depense, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(dialogButtons.row);

    connect(LMDShapeButton1, &QPushButton::clicked, this, &TForm_nouvelle::LMDShapeButton1Click);
    connect(LMDShapeButton2, &QPushButton::clicked, this, &QDialog::reject);
    const AppSettings* settings = &ctx.settings;
    connect(LMDShapeButton3, &QPushButton::clicked, this, [settings] { openHelp(*settings, 2); });

    WindowOptions options;
    options.helpContext = 2;
    options.screenShare = 0.5;
    options.onOk = [this] { LMDShapeButton1Click(); };
    applyWindowConventions(*this, ctx, options);
}

void TForm_nouvelle::LMDShapeButton1Click()
{
    // Unlike the driver window, there is no early return for an empty old name;
    // checkCategoryRename receives m_oldName as it is.
    bool done = false;
    guardedWrite(m_ctx, [&] {
        // Categories are read inside the guarded write, so the check works on the names stored at
        // that moment.
        const NameCheck check = checkCategoryRename(m_oldName, nom_depense->text(), readStoredCategories(m_ctx.db));
        if (check.messageId != 0) {
            m_ctx.message(check.messageId);
            return;
        }
        renameCategory(m_ctx.db, m_oldName, check.name);
        done = true;
    });
    // done is set only after renameCategory returns, so a refused name or an unfinished write
    // leaves the window open.
    if (done)
        accept();
}

}  // namespace kt
