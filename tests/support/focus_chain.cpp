/*
 * Works out the order in which a keyboard user should meet a window's controls and the order that
 * Tab actually visits them, so a test can compare the two. drawnOrder keeps the visible, enabled,
 * tab-focusable controls. It folds each inner edit into its drop-down or spin box and drops
 * buttons that Tab skips inside an exclusive group, then sorts the rest into rows. tabWalk presses
 * the real Tab key and records each owning control, using drawnOrder only to bound the walk.
 */
#include "tests/support/focus_chain.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace kt::test {

namespace {

// The drop-down or spin box an inner edit belongs to, or the widget itself.
QWidget* owningControl(QWidget* widget, const QWidget& window)
{
    // The search climbs from the parent and stops at the window, so the window itself is never
    // returned; a null focus widget gives null.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w && w != &window; w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
    return widget;
}

// Tab stops at the chosen button of an exclusive group only; arrows move within the group.
bool skippedInItsGroup(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    // Only an unchecked checkable button can be skipped, since the checked one is Tab's stop for
    // its group.
    if (!button || !button->isCheckable() || button->isChecked())
        return false;
    if (const QButtonGroup* group = button->group())
        return group->exclusive() && group->checkedButton();
    if (!button->autoExclusive())
        return false;
    // Without a group, auto-exclusive buttons act as one group with their auto-exclusive siblings
    // under the same parent, so one checked sibling makes this button skipped.
    for (const QAbstractButton* sibling : button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && sibling->isChecked())
            return true;
    return false;
}

QRect rectIn(const QWidget& window, const QWidget& widget)
{
    // The widget's origin is mapped into window coordinates so that controls in different
    // containers compare on one grid.
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

}  // namespace

QList<QWidget*> drawnOrder(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A widget with a focus proxy passes its focus on, so only the proxy is counted.
        if (!w->isVisibleTo(&window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        if (owningControl(w, window) != w || skippedInItsGroup(w))
            continue;
        controls << w;
    }
    // stable_sort keeps findChildren's order among controls whose centres are level.
    std::stable_sort(controls.begin(), controls.end(), [&](QWidget* a, QWidget* b) {
        return rectIn(window, *a).center().y() < rectIn(window, *b).center().y();
    });
    QList<QWidget*> ordered;
    for (qsizetype start = 0; start < controls.size();) {
        const QRect first = rectIn(window, *controls[start]);
        qsizetype end = start + 1;
        // Rows are measured against the first control's rectangle. If it has top 10 and height 20
        // (bottom 29), a control centred at 25 joins its row and one centred at 35 starts the
        // next.
        while (end < controls.size() && rectIn(window, *controls[end]).center().y() <= first.bottom())
            ++end;
        QList<QWidget*> row = controls.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(), [&](QWidget* a, QWidget* b) {
            return rectIn(window, *a).x() < rectIn(window, *b).x();
        });
        ordered << row;
        start = end;
    }
    return ordered;
}

QList<QWidget*> tabWalk(QWidget& window, QWidget* first)
{
    QList<QWidget*> walk;
    first->setFocus(Qt::TabFocusReason);
    // Twice the drawn count plus two ends the walk when Tab cycles without ever coming back to the
    // first control.
    const qsizetype limit = 2 * drawnOrder(window).size() + 2;
    QWidget* current = owningControl(QApplication::focusWidget(), window);
    while (current && walk.size() < limit) {
        walk << current;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        current = owningControl(QApplication::focusWidget(), window);
        // The walk stops once focus is back on the start, which is not added a second time.
        if (current == walk.first())
            break;
    }
    return walk;
}

QStringList controlNames(const QList<QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* w : widgets)
        names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names;
}

}  // namespace kt::test
