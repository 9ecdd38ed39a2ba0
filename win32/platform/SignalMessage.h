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

    // Watches an auto-reset object, so that each signal is one message. The window the
    // messages go to is made at once: false when the system has no room for it or for the
    // message that asks for the wait. The wait, whose
    // thread is the costly part of a watch, is set up when the thread next takes its messages,
    // and only if `wanted` holds then: a signal can come only once the object is set going,
    // and one that came before the wait is seen as it begins. onNoRoom runs then when the system
    // has no room for the wait.
    bool Watch(HANDLE object, std::function<void()> onSignalled, std::function<bool()> wanted,
               std::function<void()> onNoRoom);
    // Sets the wait up at the thread's next messages, when it is not there yet: for an object
    // set going again after it was not wanted. False when the thread's queue has no room for
    // the message that asks for it.
    bool WaitSoon();
    // No callback runs after this returns, not even for a signal already seen.
    void Unwatch();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static VOID CALLBACK OnSignalledInPool(PVOID window, BOOLEAN timedOut);
    void StartWaiting();

    HANDLE object_ = nullptr;
    std::function<void()> onSignalled_;
    std::function<bool()> wanted_;
    std::function<void()> onNoRoom_;
    HWND window_ = nullptr;
    HANDLE wait_ = nullptr;
    bool waitAsked_ = false;
};

} // namespace timer
