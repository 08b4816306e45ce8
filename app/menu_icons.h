#pragma once
// Pictures of the main window's commands: the desktop theme's icon when there is one,
// else the style's standard icon.

#include <QIcon>
#include <QString>

class QStyle;

namespace kt {

QIcon commandIcon(const QString& actionName, const QStyle& style);

// The language command shows the other language: 0 the English flag, 1 the French flag.
QIcon languageIcon(int index);

}  // namespace kt
