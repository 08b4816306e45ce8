#pragma once
// The program's own picture: a fuel gauge on a blue tile, drawn rather than shipped as a file.
// The printed page header shows it on both sides.

#include <QImage>

namespace kt {

QImage programPicture(int size = 256);

}  // namespace kt
