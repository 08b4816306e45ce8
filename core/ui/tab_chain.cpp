/*
 * Sets the Tab order of a window from a list of its controls. A control that can take Tab focus is
 * used as it is, and any other container is searched through its direct children, depth first.
 */
#include "core/ui/tab_chain.h"

#include <QWidget>

namespace kt {

namespace {

void appendFocusable(QWidget* widget, QList<QWidget*>& chain)
{
    if (!widget)
        return;
    // A widget that takes Tab focus is added whole, and its own children are not searched.
    if (widget->focusPolicy() & Qt::TabFocus) {
        chain << widget;
        return;
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        appendFocusable(child, chain);
}

}  // namespace

void setTabChain(const QList<QWidget*>& controls)
{
    QList<QWidget*> chain;
    for (QWidget* control : controls)
        appendFocusable(control, chain);
    // Each pair of neighbours is linked in turn; a chain of zero or one widget links nothing.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace kt
