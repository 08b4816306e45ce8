#include "core/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kt {

// The order is the open modal dialog, then the active window, then the stored parent, which may be
// null.
QWidget* MessageBoxPrompts::parentWidget() const
{
    if (QWidget* active = QApplication::activeModalWidget())
        return active;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_parent;
}

void MessageBoxPrompts::message(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Kilotrak"), text, QMessageBox::NoButton,
                    parentWidget());
    // A single button added by hand replaces the standard buttons, so the text is the same in both
    // languages.
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

int MessageBoxPrompts::question(const QString& text, bool english)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kilotrak"), text, QMessageBox::NoButton, parentWidget());
    QPushButton* yes = box.addButton(english ? QStringLiteral("Yes") : QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(english ? QStringLiteral("No") : QStringLiteral("Non"), QMessageBox::NoRole);
    // Enter chooses yes and Escape chooses no.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // Closing the box without choosing counts as no.
    return box.clickedButton() == yes ? kAnswerYes : 7;
}

}  // namespace kt
