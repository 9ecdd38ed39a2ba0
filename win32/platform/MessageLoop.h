#pragma once

#include <windows.h>

#include <functional>

namespace timer {

// The thread's message loop, which also waits on kernel objects (the tick source's timer):
// a signalled object runs its callback between two messages, never inside a handler.
class MessageLoop {
public:
    using PreTranslate = std::function<bool(MSG& message)>;

    // The callback runs each time the object is signalled, until Unwatch.
    static void Watch(HANDLE object, std::function<void()> onSignalled);
    static void Unwatch(HANDLE object);

    // Waits up to the timeout for a message or a signalled object and handles all that is
    // there; false once WM_QUIT has been taken. A message that preTranslate takes (keyboard
    // shortcuts, dialog keys) goes no further.
    static bool WaitAndHandle(DWORD timeoutMs, const PreTranslate& preTranslate);
};

} // namespace timer
