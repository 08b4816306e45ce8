/*
 * Chooses a folder private to the current user for the embedded engine's lock files and publishes
 * it through FIREBIRD_LOCK. useOwnLockFolder has effect only when called before the engine reads
 * that variable.
 */
#include "platform/firebird/lock_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kt::fb {

QString ownLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString base = !runtime.isEmpty() && QFileInfo(runtime).isDir()
        ? runtime
        : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // When no cache location is known either, a folder in the temporary directory named after
    // $USER (or "user") is used.
    if (base.isEmpty())  // no home at all
        base = QDir::tempPath() + QStringLiteral("/kilotrak-") + qEnvironmentVariable("USER", QStringLiteral("user"));
    return QDir::cleanPath(base + QStringLiteral("/kilotrak-firebird"));
}

void useOwnLockFolder()
{
    // A FIREBIRD_LOCK that is already set, to any folder, is left as it is.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString folder = ownLockFolder();
    QDir().mkpath(folder);
    // Owner-only permissions keep other users from reading or adding lock files.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder + QLatin1Char('/')));
}

}  // namespace kt::fb
