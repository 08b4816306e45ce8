#pragma once
// Refusals that the message catalogue has no number for, in the user's language.

#include <QString>

namespace kt {

// Text that the logbook's Windows-1252 text cannot hold; the message names the characters.
QString unstorableTextMessage(const QString& text, bool english);
// The database refused the change; detail is the engine's text.
QString saveFailedMessage(const QString& detail, bool english);
// The settings file cannot be written: the run goes on, but changes to the settings are lost.
QString settingsNotSavedMessage(const QString& file, bool english);
// Any other refusal of the database while a window reads or writes; detail is the engine's text.
QString databaseErrorMessage(const QString& detail, bool english);

// The logbook file is open in another program (another user's Kilotrak, a database tool).
QString logbookInUseMessage(const QString& file, bool english);

}  // namespace kt
