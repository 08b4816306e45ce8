#include "platform/firebird/lock_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kt::fb {

void ensureWritableLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QFileInfo shared(QStringLiteral("/tmp/firebird"));
    if (!shared.exists() || (shared.isDir() && shared.isWritable()))
        return;
    QString own = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (own.isEmpty())
        own = QDir::tempPath() + QStringLiteral("/kilotrak-") + qEnvironmentVariable("USER", QStringLiteral("user"));
    own += QStringLiteral("/firebird");
    QDir().mkpath(own);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(own + QLatin1Char('/')));
}

}  // namespace kt::fb
