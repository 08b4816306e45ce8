#pragma once

namespace kt::fb {

// The client library catches SIGINT and SIGTERM and shuts the embedded engine down, after
// which the program runs on without a database. This refuses that shutdown, so the program
// decides how to end (see platform/system/termination_signals.h). Call once, before the
// first attach; false when the library refused the request.
bool keepEngineThroughSignals();

}  // namespace kt::fb
