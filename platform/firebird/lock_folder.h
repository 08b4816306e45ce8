#pragma once

namespace kt::fb {

// The embedded engine keeps its lock files in /tmp/firebird. When another user (often root)
// created that folder first, this user cannot write there and every attach fails; this points
// the engine at a folder of the user's own instead. Call before the first attach.
void ensureWritableLockFolder();

}  // namespace kt::fb
