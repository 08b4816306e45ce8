#pragma once
// Where the embedded engine keeps its lock files.
//
// Each user's engine keeps them in a folder of that user's own, always: the shared /tmp/firebird
// would let one user's lock files block another's (or be read by them). Two processes still
// cannot write one logbook at once: the engine opens the database file exclusively, whatever
// folder holds its lock files, and a second opener is refused.

#include <QString>

namespace kt::fb {

// $XDG_RUNTIME_DIR/kilotrak-firebird when that variable names a folder, else kilotrak-firebird in
// the user's cache folder ($XDG_CACHE_HOME or ~/.cache).
QString ownLockFolder();

// Points the engine at ownLockFolder(), created private to the user, unless FIREBIRD_LOCK already
// names a folder (the engine's own setting, left to whoever set it). Call before the first attach.
void useOwnLockFolder();

}  // namespace kt::fb
