#pragma once

#include <exception>
#include <utility>

namespace timer {

// Where an error that escapes an event handler goes: the platform layer's application shows
// it in its error box. Each front end's application object defines it.
void ShowHandlerError(const std::exception& error);

// Runs an event handler the way the platform dispatches every event: at once, and an error
// that escapes it ends the handler there and goes to the error box. True when the handler
// ran to its end.
template <typename Handler> bool RunHandler(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        ShowHandlerError(error);
        return false;
    }
}

} // namespace timer
