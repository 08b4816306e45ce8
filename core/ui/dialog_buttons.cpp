/*
 * Builds the OK, Cancel and Help buttons, labelled in French or English and parented to window.
 * The row layout is created without a parent, so the caller must add it to a layout, and must also
 * connect the buttons' clicks.
 */
#include "core/ui/dialog_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kt {

DialogButtons makeDialogButtons(QWidget* window, bool english)
{
    DialogButtons b;
    b.ok = new QPushButton(QStringLiteral("&OK"), window);
    b.cancel = new QPushButton(english ? QStringLiteral("&Cancel") : QStringLiteral("A&nnuler"), window);
    b.help = new QPushButton(english ? QStringLiteral("&Help") : QStringLiteral("&Aide"), window);
    b.ok->setObjectName(QStringLiteral("LMDShapeButton1"));
    b.cancel->setObjectName(QStringLiteral("LMDShapeButton2"));
    b.help->setObjectName(QStringLiteral("LMDShapeButton3"));
    b.row = new QHBoxLayout;
    b.row->addStretch();
    for (QPushButton* button : {b.ok, b.cancel, b.help}) {
        // With autoDefault off, a focused button does not take Enter, which leaves the key to the
        // window's own handling.
        button->setAutoDefault(false);
        b.row->addWidget(button);
    }
    return b;
}

}  // namespace kt
