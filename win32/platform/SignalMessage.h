#pragma once

#include <windows.h>

#include <functional>

namespace timer {

// Hands a kernel object's signals to the thread that watches it, as posted messages. A wait
// thread of the system's pool sees the object signalled and posts a message to a hidden window
// of the watching thread; every message loop of that thread dispatches it, the program's own
// and those the system runs inside a call (an error box, a drag on the window's frame, a menu),
// so the callback runs on the watching thread between two messages wherever it waits.
class SignalMessage {
public:
    SignalMessage() = default;
    ~SignalMessage();
    SignalMessage(const SignalMessage&) = delete;
    SignalMessage& operator=(const SignalMessage&) = delete;

    // Watches an auto-reset object, so that each signal is one message; false when the system
    // has no room for the window or the wait.
    bool Watch(HANDLE object, std::function<void()> onSignalled);
    // No callback runs after this returns, not even for a signal already seen.
    void Unwatch();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static VOID CALLBACK OnSignalledInPool(PVOID window, BOOLEAN timedOut);

    std::function<void()> onSignalled_;
    HWND window_ = nullptr;
    HANDLE wait_ = nullptr;
};

} // namespace timer
