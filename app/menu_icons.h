#pragma once
// Pictures of the main window's commands: the program's own pictograms, the same on every
// desktop.

#include <QIcon>
#include <QString>

namespace kt {

QIcon commandIcon(const QString& actionName);

// The language command shows the other language: 0 the English flag, 1 the French flag.
QIcon languageIcon(int index);

}  // namespace kt
