#pragma once

#include <windows.h>

#include <functional>

namespace timer {

// An item with a check mark in a window's system menu (Alt+Space, the title bar's icon),
// just above Close. The check mark is set from Checked each time a menu opens, so it
// follows the state however that changed.
class TSystemMenuItem {
public:
    std::function<void()> OnClick;
    std::function<bool()> Checked;

    // Adds the item to the window's system menu; the caption may mark an access letter.
    void Insert(HWND window, const char* caption);
    // True when the message was the item's click, which OnClick has handled.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND window_ = nullptr;
};

} // namespace timer
