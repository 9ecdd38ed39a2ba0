#include "Edit.h"

#include "Application.h"
#include "KeyCharacters.h"
#include "RunHandler.h"
#include "WindowText.h"

#include <utility>

namespace timer {
namespace {

// Posted to put the focus back into a field whose exit failed.
constexpr UINT kRefocus = WM_APP + 1;

// Characters that Ctrl+letter types and the edit control takes as commands (select all,
// copy, paste, cut, undo): they are no typing, so no key filter sees them.
bool IsEditCommand(WPARAM character) {
    return ::GetKeyState(VK_CONTROL) < 0 && character < 32 && character != kBackspaceKey &&
           character != kEnterKey && character != kEscapeKey;
}

} // namespace

TEdit::TEdit(HWND edit)
    : edit_(edit), original_(reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
                       edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TEdit::WindowProc)))) {
    ::SetWindowLongPtrA(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // An edit control takes no typing past 32767 characters: in a longer reset time, keys
    // typed after a click would be refused. No limit (0) is the largest it can hold.
    ::SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);
}

TEdit::~TEdit() {
    if (::IsWindow(edit_)) {
        ::SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        ::SetWindowLongPtrA(edit_, GWLP_USERDATA, 0);
    }
}

std::string TEdit::Text() const {
    return WindowText(edit_);
}

void TEdit::SetText(const std::string& text) {
    ::SetWindowTextA(edit_, text.c_str());
}

LRESULT CALLBACK TEdit::WindowProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TEdit*>(::GetWindowLongPtrA(edit, GWLP_USERDATA));
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        TApplication::Instance()->HandleException(error);
        return 0;
    }
}

LRESULT TEdit::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(original_, edit_, message, wParam, lParam);
}

void TEdit::Leave() {
    if (OnExit && !RunHandler(OnExit) && ::IsWindowVisible(edit_)) {
        // A text that could not be applied stays open for correction.
        ::PostMessageA(edit_, kRefocus, 0, 0);
    }
}

bool TEdit::InOwnWindow(HWND other) const {
    const HWND window = ::GetAncestor(edit_, GA_ROOT);
    return other != nullptr && (other == window || ::IsChild(window, other));
}

LRESULT TEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = CallOriginal(message, wParam, lParam);
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            code |= DLGC_WANTALLKEYS;
        }
        return code;
    }
    case WM_CHAR: {
        if (IsEditCommand(wParam) || !OnKeyPress) {
            break;
        }
        char key = static_cast<char>(wParam);
        if (!RunHandler([&] { OnKeyPress(key); }) || key == 0) {
            return 0;
        }
        return CallOriginal(message, static_cast<unsigned char>(key), lParam);
    }
    case WM_SETFOCUS: {
        awayWithWindow_ = false;
        const LRESULT result = CallOriginal(message, wParam, lParam);
        if (InOwnWindow(reinterpret_cast<HWND>(wParam)) && ::GetKeyState(VK_LBUTTON) >= 0) {
            ::SendMessageA(edit_, EM_SETSEL, 0, -1);
        }
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = CallOriginal(message, wParam, lParam);
        awayWithWindow_ = !InOwnWindow(reinterpret_cast<HWND>(wParam));
        if (!awayWithWindow_) {
            Leave();
        }
        return result;
    }
    case WM_WINDOWPOSCHANGED:
        // The focus cannot come back to a hidden field: hidden while the focus is away with
        // its window (minimised, then restored before it is active again), it is left.
        if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) != 0 &&
            std::exchange(awayWithWindow_, false)) {
            Leave();
        }
        break;
    case kRefocus:
        if (::IsWindowVisible(edit_)) {
            ::SetFocus(edit_);
        }
        return 0;
    default:
        break;
    }
    return CallOriginal(message, wParam, lParam);
}

} // namespace timer
