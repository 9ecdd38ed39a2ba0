/*
 * Reads a window's text and writes it only when it differs.
 */
#include "WindowText.h"

namespace timer {

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    // The buffer has room for the terminating null, cut off here: "abc" takes 4, keeps 3.
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void ChangeWindowText(HWND window, const std::string& text) {
    if (WindowText(window) != text) {
        ::SetWindowTextA(window, text.c_str());
    }
}

} // namespace timer
