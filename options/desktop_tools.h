#pragma once
// The desktop's own settings programs the options window hands over to.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kt {

struct DesktopCommand {
    QString program;  // full path
    QStringList arguments;
};

// Finds a program on the PATH; empty when there is none.
using ProgramFinder = std::function<QString(const QString&)>;
QString findOnPath(const QString& name);

// The regional-formats page of the first usual desktop settings program found; none when the
// desktop has none.
std::optional<DesktopCommand> regionalSettingsCommand(const ProgramFinder& find = findOnPath);

}  // namespace kt
