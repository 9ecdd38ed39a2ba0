#include "MessageLoop.h"

#include <algorithm>
#include <vector>

namespace timer {
namespace {

struct Watched {
    HANDLE object;
    std::function<void()> onSignalled;
};

std::vector<Watched>& WatchList() {
    static std::vector<Watched> list;
    return list;
}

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

void MessageLoop::Watch(HANDLE object, std::function<void()> onSignalled) {
    WatchList().push_back({object, std::move(onSignalled)});
}

void MessageLoop::Unwatch(HANDLE object) {
    auto& list = WatchList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [object](const Watched& w) { return w.object == object; }),
               list.end());
}

bool MessageLoop::WaitAndHandle(DWORD timeoutMs, const PreTranslate& preTranslate) {
    std::vector<HANDLE> objects;
    for (const Watched& watched : WatchList()) {
        objects.push_back(watched.object);
    }
    const DWORD count = static_cast<DWORD>(objects.size());
    const DWORD woken = ::MsgWaitForMultipleObjectsEx(count, objects.data(), timeoutMs, QS_ALLINPUT,
                                                      MWMO_INPUTAVAILABLE);
    if (woken < WAIT_OBJECT_0 + count) {
        const HANDLE signalled = objects[woken - WAIT_OBJECT_0];
        // The callback may watch or unwatch objects: look it up afresh and copy it.
        for (const Watched& watched : WatchList()) {
            if (watched.object == signalled) {
                const std::function<void()> callback = watched.onSignalled;
                callback();
                break;
            }
        }
    }
    return HandleMessages(preTranslate);
}

} // namespace timer
