#include "TextBox.h"

#include "Dpi.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace timer {
namespace {

constexpr int kTextId = 100;

// At 96 pixels per inch: the distance from the box's edges and between the text and the
// button, and the button's size, as a message box has them.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

struct Box {
    std::wstring text;
    std::wstring caption;
    HFONT textFont = nullptr;
    HFONT buttonFont = nullptr;
};

// An edit control breaks lines at CR LF only; the last line ends without one.
std::wstring EditLines(const std::wstring& text) {
    std::wstring lines;
    for (const wchar_t c : text) {
        if (c == L'\n') {
            lines += L'\r';
        }
        lines += c;
    }
    while (lines.ends_with(L"\r\n")) {
        lines.resize(lines.size() - 2);
    }
    return lines;
}

int Scaled(int pixelsAt96, int dpi) {
    return ::MulDiv(pixelsAt96, dpi, USER_DEFAULT_SCREEN_DPI);
}

// The system's message font, at the box's pixels per inch: in its own face for the button,
// in a fixed-pitch one for the text.
LOGFONTW MessageFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = ::MulDiv(font.lfHeight, dpi, SystemDpi());
    font.lfWidth = 0;
    return font;
}

HFONT FixedPitch(LOGFONTW font) {
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    ::lstrcpynW(font.lfFaceName, L"Consolas", LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

SIZE TextExtent(HWND window, HFONT font, const std::wstring& text) {
    const HDC dc = ::GetDC(window);
    const HGDIOBJ old = ::SelectObject(dc, font);
    RECT extent{};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return {extent.right, extent.bottom};
}

// The text as large as it is, up to the work area of the box's monitor; past it, it scrolls.
void Lay(HWND dialog, Box& box) {
    const int dpi = WindowDpi(dialog);
    const LOGFONTW messageFont = MessageFont(dpi);
    box.textFont = FixedPitch(messageFont);
    box.buttonFont = ::CreateFontIndirectW(&messageFont);
    const int margin = Scaled(kMargin, dpi);
    const SIZE button{Scaled(kButtonWidth, dpi), Scaled(kButtonHeight, dpi)};

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const auto style = static_cast<DWORD>(::GetWindowLongW(dialog, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(::GetWindowLongW(dialog, GWL_EXSTYLE));
    const RECT frame = FrameAt(style, extendedStyle, dpi);
    const int widest = work.right - work.left - frame.left - frame.right - 2 * margin;
    const int tallest = work.bottom - work.top - frame.top - frame.bottom - 3 * margin - button.cy;

    const SIZE extent = TextExtent(dialog, box.textFont, box.text);
    // The edit control's own margins round the text, and a scroll bar where it does not fit.
    const int inset = 2 * ::GetSystemMetrics(SM_CXEDGE) + Scaled(8, dpi);
    DWORD scrolling = 0;
    int width = extent.cx + inset;
    int height = extent.cy + inset;
    if (width > widest) {
        scrolling |= WS_HSCROLL;
        width = widest;
        height += SystemMetricAt(SM_CYHSCROLL, dpi);
    }
    if (height > tallest) {
        scrolling |= WS_VSCROLL;
        height = tallest;
        width = std::min(widest, width + SystemMetricAt(SM_CXVSCROLL, dpi));
    }
    width = std::max<int>(width, button.cx);

    const HWND text =
        ::CreateWindowExW(0, L"EDIT", box.text.c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY |
                              ES_AUTOHSCROLL | ES_AUTOVSCROLL | scrolling,
                          margin, margin, width, height, dialog, reinterpret_cast<HMENU>(kTextId),
                          ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(box.textFont), FALSE);
    const int clientWidth = width + 2 * margin;
    const int clientHeight = height + 3 * margin + button.cy;
    const HWND ok = ::CreateWindowExW(
        0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
        clientWidth - margin - button.cx, clientHeight - margin - button.cy, button.cx, button.cy,
        dialog, reinterpret_cast<HMENU>(IDOK), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(box.buttonFont), FALSE);

    const int outerWidth = clientWidth + frame.left + frame.right;
    const int outerHeight = clientHeight + frame.top + frame.bottom;
    ::SetWindowTextW(dialog, box.caption.c_str());
    ::SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - outerWidth) / 2,
                   work.top + (work.bottom - work.top - outerHeight) / 2, outerWidth, outerHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetFocus(ok);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Lay(dialog, *reinterpret_cast<Box*>(lParam));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

// A dialog with no items of its own: they are made as it opens, sized to the text.
std::vector<DWORD> EmptyDialog() {
    std::vector<DWORD> storage(16, 0);
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(storage.data());
    dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
    // Its menu, class and title follow, each an empty string, which the zeros are.
    return storage;
}

} // namespace

void ShowTextBox(const std::wstring& text, const std::wstring& caption) {
    Box box{EditLines(text), caption};
    const std::vector<DWORD> dialog = EmptyDialog();
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                              reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), nullptr,
                              &BoxProc, reinterpret_cast<LPARAM>(&box));
    for (const HFONT font : {box.textFont, box.buttonFont}) {
        if (font != nullptr) {
            ::DeleteObject(font);
        }
    }
}

} // namespace timer
