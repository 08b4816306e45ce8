#pragma once
// The main window's commands and the captions of its ribbon pages and groups, in both
// languages. Kept as data so the window only binds them to its actions and widgets.

#include <QString>

#include <vector>

namespace kt {

struct MenuCommand {
    QString name;       // the action's objectName
    QString category;
    QString shortcut;   // portable key sequence text, empty when none
    QString captionFr;
    QString captionEn;
    QString hintFr;     // may hold a short and a long hint separated by "|"
    QString hintEn;

    QString caption(bool english) const { return english ? captionEn : captionFr; }
    QString hint(bool english) const { return english ? hintEn : hintFr; }
};

// A ribbon page or group: its objectName and its caption in each language.
struct MenuCaption {
    QString name;
    QString captionFr;
    QString captionEn;

    QString caption(bool english) const { return english ? captionEn : captionFr; }
};

const std::vector<MenuCommand>& menuCommands();
const std::vector<MenuCaption>& ribbonCaptions();

// The footer of every screen tip.
QString screenTipFooter(bool english);

// The part of a hint meant for the status bar and the screen tip: the text after the first
// "|" when there is one, else the whole hint.
QString longHint(const QString& hint);

}  // namespace kt
