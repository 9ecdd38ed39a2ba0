#pragma once

#include "FormServices.h"

#include <windows.h>

#include <string>

namespace timer {

// A count that ends behind other windows flashes the window's task-bar button until the
// window comes to the front or the alarm is stopped. In front of the user the window says
// enough by itself.
class TTaskbarFlash final : public AlarmSignal {
public:
    void SetWindow(HWND window) { window_ = window; }

    void ReachedZero(const std::string& resetTime) override;
    void Stopped() override;

private:
    void Flash(DWORD flags) const;

    HWND window_ = nullptr;
};

} // namespace timer
