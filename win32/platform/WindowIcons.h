#pragma once

#include <windows.h>

namespace timer {

// The program's icon on a window's title bar and in the task bar, drawn from the image of the
// size the window's monitor wants: the window class's icons are those of the system's pixels
// per inch, blurred on a monitor of another scaling.
class TWindowIcons {
public:
    TWindowIcons() = default;
    ~TWindowIcons();
    TWindowIcons(const TWindowIcons&) = delete;
    TWindowIcons& operator=(const TWindowIcons&) = delete;

    // Nothing changes where the program has no icon (a test program linking the platform).
    void TakeAt(HWND window, int dpi);

private:
    HICON big_ = nullptr;
    HICON small_ = nullptr;
};

} // namespace timer
