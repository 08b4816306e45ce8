#pragma once
// Where a command speaks: its one-line reasons on standard error, the messages of the code it
// runs (which would be boxes in the windows) there too, its results on standard output.

#include "core/prompts.h"

#include <QString>

namespace kt::cli {

// "kilotrak: " and the text made one line, on standard error.
void printReason(const QString& text);
// The text as it stands, on standard output.
void printOut(const QString& text);

// The prompts of a run without windows: every message goes to standard error as one line and
// every question is answered no (nobody is there to answer it).
class CommandPrompts : public Prompts {
public:
    void message(const QString& text) override;
    int question(const QString& text, bool english) override;
};

}  // namespace kt::cli
