#pragma once
// How the program speaks to the user: modal boxes in the windows, a recorder in tests.

#include <QString>

namespace kt {

class Prompts {
public:
    virtual ~Prompts() = default;
    // A modal box titled "Kilotrak" with the text and a single "OK" button.
    virtual void message(const QString& text) = 0;
    // A modal box titled "Kilotrak" with the question and the buttons "Oui"/"Non"
    // ("Yes"/"No" in English); returns 6 for the first button, anything else otherwise
    // (closing the box counts as no).
    virtual int question(const QString& text, bool english) = 0;
};

inline constexpr int kAnswerYes = 6;

}  // namespace kt
