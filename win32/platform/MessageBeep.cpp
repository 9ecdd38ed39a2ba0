#include "MessageBeep.h"

#include <windows.h>

namespace timer {
namespace {

std::function<void(unsigned)>& Hook() {
    static std::function<void(unsigned)> hook;
    return hook;
}

} // namespace

void MessageBeep(unsigned type) {
    if (Hook()) {
        Hook()(type);
        return;
    }
    ::MessageBeep(type);
}

void SetMessageBeepHook(std::function<void(unsigned type)> hook) {
    Hook() = std::move(hook);
}

} // namespace timer
