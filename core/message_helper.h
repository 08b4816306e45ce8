#pragma once
// The message, question and file-missing helpers over the prompts.

#include <QString>

namespace kt {

class Prompts;

// Shows catalogue message id in the current language, or the fallback (see messageText).
void showMessage(Prompts& prompts, bool english, int id, const QString& fallback = QString());
// Asks a yes/no question; true only when the user chose yes.
bool askQuestion(Prompts& prompts, bool english, const QString& question);
// Tells that a file the program needs is missing from its folder.
void showFileMissing(Prompts& prompts, bool english, const QString& fileName);

}  // namespace kt
