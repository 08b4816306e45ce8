#pragma once
// What every window does when it is created: scaling, hints, keys and help.

#include <QList>
#include <QObject>
#include <QPair>

#include <functional>

class QUrl;
class QWidget;

namespace kt {

struct AppContext;
struct AppSettings;

struct WindowOptions {
    int helpContext = 0;
    double screenShare = 0.8;      // 0.5 for the small name windows
    std::function<void()> onOk;     // what Enter does (the OK button's handler)
    bool hintsAlwaysOff = false;    // a window that never shows hints
    bool helpKey = true;            // false where a command of the window itself carries F1
    // Fields where Enter does what the user means there instead of OK (the vehicle window's
    // new-name field adds the vehicle).
    QList<QPair<QWidget*, std::function<void()>>> enterInField;
};

// Scales the window, turns its hints on or off, makes Enter act as OK (except in multi-line
// text boxes, where it adds a line) and Escape close it, and binds F1 to its help context.
void applyWindowConventions(QWidget& window, AppContext& ctx, const WindowOptions& options);

// Turns the hints of a window on or off later on (after the options changed).
void setHintsShown(QWidget& window, bool shown);

// The user manual of the current language (empty when there is no manual).
QString helpFilePath(const AppSettings& settings);
// The manual's address at the section of a help context ("#ctx-N"); its start for context 0.
QUrl helpUrl(const AppSettings& settings, int context = 0);
// Opens the manual at that section in the desktop's browser; nothing is reported when there is
// no manual or no browser.
bool openHelp(const AppSettings& settings, int context = 0);

}  // namespace kt
