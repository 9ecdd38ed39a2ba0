#pragma once

#include <windows.h>

#include <functional>

namespace timer {

// The thread's message loop.
class MessageLoop {
public:
    using PreTranslate = std::function<bool(MSG& message)>;

    // Waits up to the timeout for a message and handles all that are there; false once
    // WM_QUIT has been taken. A message that preTranslate takes (keyboard shortcuts, dialog
    // keys) goes no further.
    static bool WaitAndHandle(DWORD timeoutMs, const PreTranslate& preTranslate);
};

} // namespace timer
