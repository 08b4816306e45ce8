#pragma once
// The pictures of the main window's commands, drawn for this program in a 32 × 32 grid and
// scaled to the size asked: sharp at any screen scale, and nothing read from disk while the
// window opens.

#include <QString>

class QPainter;

namespace kt {

// Draws the pictogram of the command into the 32 × 32 box at the painter's origin; false when
// the command has none.
bool drawPictogram(const QString& actionName, QPainter& painter);

bool hasPictogram(const QString& actionName);

}  // namespace kt
