#pragma once

#include <windows.h>

namespace timer {

// The program's icon on a window's title bar and in the task bar, drawn from the image of the
// size the window's monitor wants. The window class carries the icons of the system's pixels
// per inch, which a window on a monitor of that scaling shows from its creation on; on a
// monitor of another scaling they would be blurred, and the window takes icons of its own.
// (Each icon a window is given is converted for the desktop again, both sizes each time: the
// class's are converted once, as the window is made.)
class TWindowIcons {
public:
    TWindowIcons() = default;
    ~TWindowIcons();
    TWindowIcons(const TWindowIcons&) = delete;
    TWindowIcons& operator=(const TWindowIcons&) = delete;

    // The class's icons, at the system's pixels per inch.
    static void GiveClass(WNDCLASSEXA& windowClass);

    // Nothing changes where the program has no icon (a test program linking the platform).
    void TakeAt(HWND window, int dpi);

private:
    HICON big_ = nullptr;
    HICON small_ = nullptr;
};

} // namespace timer
