#pragma once

#include <windows.h>

namespace timer {

// Whether the window stays above every window that is not topmost, as the system holds it:
// another program may change it too.
bool IsTopmost(HWND window);
// Changes only the window's place among the others: no move, no resize, no activation, and a
// hidden window stays hidden.
void SetTopmost(HWND window, bool topmost);

} // namespace timer
