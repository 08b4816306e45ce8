#pragma once
// Refusals that the message catalogue has no number for, in the user's language.

#include <QString>

namespace kt {

// Text that the logbook's Latin-1 columns cannot hold.
QString unstorableTextMessage(const QString& text, bool english);
// The database refused the change; detail is the engine's text.
QString saveFailedMessage(const QString& detail, bool english);
// Any other refusal of the database while a window reads or writes; detail is the engine's text.
QString databaseErrorMessage(const QString& detail, bool english);

}  // namespace kt
