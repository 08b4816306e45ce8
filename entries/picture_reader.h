#pragma once
// The pictures stored in IMAGE: what kind a stored blob is, loading it, and the bitmap file
// the windows store.

#include <QByteArray>
#include <QImage>

namespace kt {

// The kinds, chosen from the first two bytes of the blob.
enum PictureKind { kPictureNone = 0, kPictureIcon = 1, kPictureBitmap = 2, kPictureMetafile = 3, kPictureJpeg = 4 };

// The kind announced by the blob's first two bytes (read as a little-endian word); none for
// two bytes or fewer.
PictureKind announcedPictureKind(const QByteArray& blob);

// Loads the blob into picture and returns its kind. An empty blob returns none and leaves the
// picture as it is; a blob that is not a picture, or fails to load, empties the picture and
// returns none. Placeable metafiles have no renderer here: they come out as none.
PictureKind readPicture(const QByteArray& blob, QImage& picture);

// The picture as a bitmap image file (starting with "BM"); empty for a null picture.
QByteArray bitmapFile(const QImage& picture);

}  // namespace kt
