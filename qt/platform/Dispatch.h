#pragma once

#include "Application.h"

#include <exception>
#include <utility>

namespace timer {

// Runs an event handler the way the platform dispatches every event: an error that
// escapes it ends the handler there and goes to the application's error box. True when
// the handler ran to its end.
template <typename Handler> bool Dispatch(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        TApplication::Instance()->HandleException(error);
        return false;
    }
}

} // namespace timer
