#pragma once
// Refusals of the entry windows that the message catalogue has no number for.

#include "core/error_messages.h"

#include <QString>

namespace kt {

// A chosen file that is not a picture the program can read.
QString unreadablePictureMessage(const QString& fileName, bool english);

// A paste into a figure field that is not a number; names what was pasted (its start, when long).
QString pastedNotANumberMessage(const QString& pasted, bool english);

}  // namespace kt
