#pragma once
// The engine's backup and restore services, run in-process on the embedded service manager
// (no server, no gbak process). The backup file is the engine's portable backup format.

#include "platform/firebird/firebird.h"

#include <QString>

#include <functional>

namespace kt::fb {

struct ServiceLogin {
    QString user;
    QString password;
};

// Called with each line the service prints while it runs. It may throw to abandon the run:
// the service is then left to end on its own (its output unread) and the exception goes on.
using ServiceOutput = std::function<void(const QString& line)>;

// Writes a backup of database into backupFile (created or replaced). Throws DatabaseError
// with the engine's text when the service fails.
void backupDatabase(const QString& database, const QString& backupFile, const ServiceLogin& login,
                    const ServiceOutput& output = {});

// Creates database from backupFile, replacing a file already there. Throws DatabaseError with
// the engine's text when the service fails.
void restoreDatabase(const QString& backupFile, const QString& database, const ServiceLogin& login,
                     const ServiceOutput& output = {});

}  // namespace kt::fb
