#pragma once
// Tab walks a window's controls in the order they are drawn, not in the order they were made.

#include <QList>

class QWidget;

namespace kt {

// Makes Tab go through the controls in this order. A container that takes no focus itself
// (a group of radio buttons, a tab page) stands for the controls inside it, in their order.
void setTabChain(const QList<QWidget*>& controls);

}  // namespace kt
