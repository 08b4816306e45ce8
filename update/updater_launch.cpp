/*
 * Finds the updater in a folder, makes it executable when needed and starts it detached;
 * startUpdater takes the path that prepareUpdater returns.
 */
#include "update/updater_launch.h"

#include "update/update_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace kt {

QString prepareUpdater(const QString& folder)
{
    const QString path = QDir(folder).filePath(kUpdaterName);
    const QFileInfo info(path);
    // isFile follows links, so symbolic links are refused separately.
    if (!info.isFile() || info.isSymLink())
        return {};
    if (!info.isExecutable()) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        // Checked again because setPermissions can fail without the path changing.
        if (!QFileInfo(path).isExecutable())
            return {};
    }
    return path;
}

bool startUpdater(const QString& program)
{
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(QFileInfo(program).path());
    return process.startDetached();
}

}  // namespace kt
