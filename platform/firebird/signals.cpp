#include "platform/firebird/signals.h"

#include <ibase.h>

namespace kt::fb {

namespace {

int refuseSignalShutdown(const int reason, const int mask, void*)
{
    // Non-zero at the confirmation step cancels the shutdown; any other reason goes ahead.
    return (mask & fb_shut_confirmation) && reason == fb_shutrsn_signal ? 1 : 0;
}

}  // namespace

bool keepEngineThroughSignals()
{
    ISC_STATUS_ARRAY status = {};
    fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
    return !(status[0] == 1 && status[1] != 0);
}

}  // namespace kt::fb
