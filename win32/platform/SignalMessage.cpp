#include "SignalMessage.h"

#include "RunHandler.h"

namespace timer {
namespace {

constexpr const char* kWindowClass = "TimerSignalMessage";
constexpr UINT kSignalled = WM_USER;
constexpr UINT kStartWaiting = WM_USER + 1;

} // namespace

SignalMessage::~SignalMessage() {
    Unwatch();
}

bool SignalMessage::Watch(HANDLE object, std::function<void()> onSignalled,
                          std::function<bool()> wanted, std::function<void()> onNoRoom) {
    Unwatch();
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &SignalMessage::WindowProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kWindowClass;
        return ::RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
    // A pop-up, never shown: an overlapped window is also asked for its smallest and largest
    // sizes as it is made, which costs Wine a look at every monitor.
    window_ = ::CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    if (window_ == nullptr) {
        return false;
    }
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    object_ = object;
    onSignalled_ = std::move(onSignalled);
    wanted_ = std::move(wanted);
    onNoRoom_ = std::move(onNoRoom);
    if (!WaitSoon()) {
        Unwatch();
        return false;
    }
    return true;
}

bool SignalMessage::WaitSoon() {
    if (window_ != nullptr && wait_ == nullptr && !waitAsked_) {
        waitAsked_ = ::PostMessageA(window_, kStartWaiting, 0, 0) != FALSE;
        return waitAsked_;
    }
    return true;
}

// Posting is all the pool thread does, so it runs in the wait thread itself.
void SignalMessage::StartWaiting() {
    waitAsked_ = false;
    if (wait_ != nullptr || !wanted_ || !wanted_()) {
        return;
    }
    if (!::RegisterWaitForSingleObject(&wait_, object_, &SignalMessage::OnSignalledInPool, window_,
                                       INFINITE, WT_EXECUTEINWAITTHREAD)) {
        wait_ = nullptr;
        // A copy: the callback may end the watch.
        const std::function<void()> onNoRoom = onNoRoom_;
        RunHandler(onNoRoom);
    }
}

void SignalMessage::Unwatch() {
    if (wait_ != nullptr) {
        ::UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
        wait_ = nullptr;
    }
    if (window_ != nullptr) {
        // Messages still queued for the window go nowhere once it is gone.
        ::DestroyWindow(window_);
        window_ = nullptr;
    }
    waitAsked_ = false;
    object_ = nullptr;
    onSignalled_ = nullptr;
    wanted_ = nullptr;
    onNoRoom_ = nullptr;
}

VOID CALLBACK SignalMessage::OnSignalledInPool(PVOID window, BOOLEAN) {
    ::PostMessageA(static_cast<HWND>(window), kSignalled, 0, 0);
}

LRESULT CALLBACK SignalMessage::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message != kSignalled && message != kStartWaiting) {
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    auto* self = reinterpret_cast<SignalMessage*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr && message == kStartWaiting) {
        self->StartWaiting();
    } else if (self != nullptr && self->onSignalled_) {
        // A copy: the callback may end the watch.
        const std::function<void()> callback = self->onSignalled_;
        RunHandler(callback);
    }
    return 0;
}

} // namespace timer
