#pragma once
// Runs a change to the logbook from a window: an engine failure becomes a message in the
// user's language and the window stays as it was.

#include "core/app_context.h"
#include "platform/firebird/firebird.h"
#include "core/error_messages.h"

namespace kt {

template <typename Write>
bool guardedWrite(AppContext& ctx, Write write)
{
    try {
        write();
        return true;
    } catch (const fb::TextEncodingError& e) {
        ctx.message(0, unstorableTextMessage(e.text(), ctx.english()));
    } catch (const fb::DatabaseError& e) {
        ctx.message(0, saveFailedMessage(e.message(), ctx.english()));
    }
    return false;
}

}  // namespace kt
