#pragma once

#include <windows.h>

#include <string>

namespace timer {

// A window's or control's text, whole.
std::string WindowText(HWND window);

// Sets the text where it differs: each setting is a call into the window system, and the
// control is drawn again for it.
void ChangeWindowText(HWND window, const std::string& text);

} // namespace timer
