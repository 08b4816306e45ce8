#pragma once
// What a keyboard user meets: the controls of a shown window in the order they are drawn, and
// the order Tab walks them in.

#include <QList>
#include <QStringList>

class QWidget;

namespace kt::test {

// The visible, enabled controls Tab can reach, top to bottom, then left to right within a row
// (controls whose vertical centres fall inside the first one's height share its row). The
// inner edit of a drop-down or a spin box stands for its owner.
QList<QWidget*> drawnOrder(QWidget& window);

// Focus on first, then Tab pressed until the focus comes back to it (or has visited twice as
// many controls as the window draws): the controls met, first included.
QList<QWidget*> tabWalk(QWidget& window, QWidget* first);

// objectNames (class names where there is none), for readable comparisons.
QStringList controlNames(const QList<QWidget*>& widgets);

}  // namespace kt::test
