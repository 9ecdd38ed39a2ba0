/*
 * Flashes caption and task-bar button when a count ends while another window is in front, until
 * this one comes forward or Stopped runs.
 */
#include "TaskbarFlash.h"

namespace timer {

void TTaskbarFlash::ReachedZero(const std::string&) {
    if (::GetForegroundWindow() != window_) {
        Flash(FLASHW_ALL | FLASHW_TIMERNOFG);
    }
}

void TTaskbarFlash::Stopped() {
    Flash(FLASHW_STOP);
}

void TTaskbarFlash::Flash(DWORD flags) const {
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = window_;
    flash.dwFlags = flags;
    ::FlashWindowEx(&flash);
}

} // namespace timer
