/*
 * Looks for a desktop settings program that opens the regional formats page by asking a program
 * finder about each known candidate in turn. findOnPath, the default finder, searches the
 * executable path.
 */
#include "options/desktop_tools.h"

#include <QStandardPaths>

namespace kt {

QString findOnPath(const QString& name) { return QStandardPaths::findExecutable(name); }

// Returns the first candidate the finder locates, with the found full path as the program. The
// table's order decides which one wins when several are installed.
std::optional<DesktopCommand> regionalSettingsCommand(const ProgramFinder& find)
{
    // The desktops' settings programs, each with the argument that opens its regional formats.
    static const struct {
        const char* program;
        // One argument slot; nullptr means the program is started with no arguments.
        const char* arguments[1];
    } kCandidates[] = {
        {"gnome-control-center", {"region"}},
        {"cinnamon-settings", {"region"}},
        {"kcmshell6", {"kcm_regionandlang"}},
        {"kcmshell5", {"kcm_regionandlang"}},
        {"systemsettings", {"kcm_regionandlang"}},
        {"lxqt-config-locale", {nullptr}},
        {"mate-control-center", {nullptr}},
    };
    for (const auto& candidate : kCandidates) {
        const QString path = find(QString::fromLatin1(candidate.program));
        if (path.isEmpty())
            continue;
        DesktopCommand command{path, {}};
        if (candidate.arguments[0])
            command.arguments << QString::fromLatin1(candidate.arguments[0]);
        return command;
    }
    return std::nullopt;
}

}  // namespace kt
