#pragma once
// The work of each command, on an open logbook, through the same widget-free code the windows
// use. Each returns the exit status and has said why on standard error when it is not 0.

#include "app/command_request.h"

#include <functional>

namespace kt {
struct AppContext;
}

namespace kt::cli {

// True once the run has been asked to end (SIGTERM, SIGINT, SIGHUP).
using Interrupted = std::function<bool()>;

int runBackup(const CommandRequest& request, AppContext& ctx, const Interrupted& interrupted);
int runExport(const CommandRequest& request, AppContext& ctx);
int runImport(const CommandRequest& request, AppContext& ctx);
int runPrint(const CommandRequest& request, AppContext& ctx);

}  // namespace kt::cli
