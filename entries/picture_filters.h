#pragma once
// The filters of the open-picture dialogs, in the form Qt's file dialogs take.

#include <QString>

namespace kt {

// The entry windows' own filter of the current language (JPEG, bitmaps, icons, metafiles).
QString entryPictureFilter(bool english);
// Every picture format the image library can read (the editing windows' filter).
QString readablePictureFilter(bool english);

// Turns "description|pattern;pattern|..." into Qt's "description (pattern pattern);;...":
// the descriptions are kept, the patterns inside their brackets separated by blanks.
QString dialogFilter(const QString& pairs);

}  // namespace kt
