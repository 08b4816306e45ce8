#pragma once
// The updater the package brings: found in the database folder, made executable, started
// on its own so that it outlives this program.

#include <QString>

namespace kt {

// The updater's path in the folder, made executable by its owner when it was not; empty when
// the folder holds no such plain file.
QString prepareUpdater(const QString& folder);

// Starts the updater detached, in its folder; false when it could not be started.
bool startUpdater(const QString& program);

}  // namespace kt
