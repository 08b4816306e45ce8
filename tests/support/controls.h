#pragma once
// Finding a window's controls by name, as window tests do.

#include <QComboBox>
#include <QLatin1String>
#include <QStringList>
#include <QWidget>

namespace kt::test {

// The window's control of that objectName; the test stops when there is none.
template <typename T = QWidget>
T* control(const QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// The texts of a drop-down list, in order.
inline QStringList comboItems(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

}  // namespace kt::test
