#include "MessageLoop.h"

namespace timer {
namespace {

// Every message that is waiting now; false when one of them is WM_QUIT.
bool HandleMessages(const MessageLoop::PreTranslate& preTranslate) {
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (preTranslate && preTranslate(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return true;
}

} // namespace

bool MessageLoop::WaitAndHandle(DWORD timeoutMs, const PreTranslate& preTranslate) {
    ::MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return HandleMessages(preTranslate);
}

} // namespace timer
