#pragma once
// Refusals of the entry windows that the message catalogue has no number for.

#include "core/error_messages.h"

#include <QString>

namespace kt {

// A chosen file that is not a picture the program can read.
QString unreadablePictureMessage(const QString& fileName, bool english);

}  // namespace kt
