// The floor Timer.exe's start-up is measured against: a bare Win32 window of the timer's size,
// titled like it, with the same child controls made the plain way (the display in the same
// font and colours, the three buttons, the format list, the hidden time field), no settings
// and no scaling. It carries the timer's manifest, so both load the same common controls.
#include <windows.h>

#include <array>

namespace {

constexpr COLORREF kLime = RGB(0, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Bounds {
    int left, top, width, height;
};

// Both are set in WinMain and read in WindowProc. While display is still null no control matches
// it, and the default colours apply.
HWND display = nullptr;
HBRUSH displayBackground = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A static control asks its parent for colours before it paints; lParam is the control and
    // wParam its device context.
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == display) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, kLime);
        ::SetBkColor(dc, kBlack);
        // SetBkColor covers only the cells behind the text; the returned brush fills the rest of
        // the control.
        return reinterpret_cast<LRESULT>(displayBackground);
    }
    // The quit message makes GetMessageA return 0, which ends the loop in WinMain.
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// The negative height asks for the height of the characters; a positive one would mean the whole
// cell, leading included, and give smaller letters.
HFONT Arial(int pixelHeight, int weight) {
    return ::CreateFontA(-pixelHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

// Creates a child control at a place in the parent's client area and sets its font. WS_CHILD is
// added here, so callers pass the other styles. The control does not take over the font, which
// must outlive it.
HWND AddControl(HWND parent, DWORD extendedStyle, const char* className, const char* text,
                DWORD style, Bounds bounds, HFONT font) {
    const HWND control = ::CreateWindowExA(extendedStyle, className, text, WS_CHILD | style,
                                           bounds.left, bounds.top, bounds.width, bounds.height,
                                           parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // Zeroed, so that the fields not set below, such as icon and menu, are null.
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = "FloorWindow";
    ::RegisterClassExA(&windowClass);

    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Starts as the client area, 225 by 133, and is grown by frame and caption. Left and top turn
    // negative, so the outer size is the difference of the edges. The style must be the one the
    // window is created with.
    RECT outer{0, 0, 225, 133};
    ::AdjustWindowRectEx(&outer, style, FALSE, 0);
    const HWND window = ::CreateWindowExA(
        0, windowClass.lpszClassName, "Timer", style, CW_USEDEFAULT, CW_USEDEFAULT,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    // Made before the display control, because WindowProc hands it out as soon as that control
    // paints.
    displayBackground = ::CreateSolidBrush(kBlack);
    // At 96 dots per inch the 40 pixels of the display's font are 30 points: 40 * 72 / 96.
    const HFONT font = Arial(11, FW_NORMAL);
    display = AddControl(window, 0, "STATIC", "0", WS_VISIBLE | SS_CENTER | SS_NOPREFIX,
                         {8, 40, 209, 49}, Arial(40, FW_BOLD));
    AddControl(window, 0, "BUTTON", "&Start", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
               {8, 8, 65, 25}, font);
    AddControl(window, 0, "BUTTON", "&Pause", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
               {152, 8, 65, 25}, font);
    AddControl(window, 0, "BUTTON", "Se&t", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
               {152, 96, 65, 25}, font);
    const HWND formats = AddControl(window, 0, "COMBOBOX", "",
                                    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                    {8, 104, 121, 22}, font);
    // Without CBS_SORT the rows keep this order, so index 0 selected below is "ssss".
    for (const char* format :
         std::array{"ssss", "__s", "mm:ss", "__m__s", "hh:mm:ss", "__h__m__s"}) {
        ::SendMessageA(formats, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
    }
    ::SendMessageA(formats, CB_SETCURSEL, 0, 0);
    // Created without WS_VISIBLE, so the field exists but stays hidden.
    AddControl(window, WS_EX_CLIENTEDGE, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, {24, 72, 121, 22},
               font);

    ::ShowWindow(window, showCommand);
    ::UpdateWindow(window);
    MSG message;
    // GetMessageA returns 0 for the quit message and -1 on an error; both end the loop.
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
