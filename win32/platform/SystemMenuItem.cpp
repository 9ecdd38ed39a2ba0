#include "SystemMenuItem.h"

namespace timer {
namespace {

// Below the system's own commands (0xF000 and up), with the four low bits clear, which the
// system uses for itself in WM_SYSCOMMAND.
constexpr UINT kCommand = 0x0010;

} // namespace

void TSystemMenuItem::Insert(HWND window, const char* caption) {
    window_ = window;
    const HMENU menu = ::GetSystemMenu(window_, FALSE);
    if (!::InsertMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, kCommand, caption)) {
        ::AppendMenuA(menu, MF_STRING, kCommand, caption);
    }
}

bool TSystemMenuItem::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITMENU || message == WM_INITMENUPOPUP) {
        const bool checked = Checked && Checked();
        ::CheckMenuItem(::GetSystemMenu(window_, FALSE), kCommand,
                        MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
        return false;
    }
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == kCommand) {
        if (OnClick) {
            OnClick();
        }
        return true;
    }
    return false;
}

} // namespace timer
