/*
 * Takes over a combo box window's procedure and draws the field, arrow button and rows itself, so
 * that the button and margins grow with the control's height. WindowProc finds the object through
 * the window's user data and passes messages to HandleMessage, which answers painting, erasing and
 * the font and leaves the rest to the original procedure. Owner-drawn items come in through
 * DrawItem, which shares DrawRow with Paint. The window holds the object's address, so the object
 * must not move while the window uses it.
 */
#include "ComboBox.h"

#include "RunHandler.h"
#include "SystemFunction.h"

#include <uxtheme.h>
#include <vsstyle.h>

#include <algorithm>
#include <string>

namespace timer {
namespace {

using GetWindowThemeCall = HTHEME WINAPI(HWND);
using DrawThemeBackgroundCall = HRESULT WINAPI(HTHEME, HDC, int part, int state, const RECT*,
                                               const RECT* clip);

// The visual style the control is drawn in, if it has one. The theme library is looked up, not
// imported: its start-up work would come before the program's own, where the common controls
// load it anyway when they make the first control.
HTHEME ThemeOf(HWND control) {
    // Looked up once and kept. Null, for a missing function or an unstyled window, makes the
    // callers draw in the classic way. The handle stays the window's and is not closed here.
    static GetWindowThemeCall* const theme =
        FindSystemFunction<GetWindowThemeCall>("uxtheme.dll", "GetWindowTheme");
    return theme != nullptr ? theme(control) : nullptr;
}

void DrawThemeBackgroundOf(HTHEME theme, HDC dc, int part, int state, const RECT& area) {
    static DrawThemeBackgroundCall* const draw =
        FindSystemFunction<DrawThemeBackgroundCall>("uxtheme.dll", "DrawThemeBackground");
    if (draw != nullptr) {
        draw(theme, dc, part, state, &area, nullptr);
    }
}

bool Dropped(HWND combo) {
    return ::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
}

std::string RowText(HWND combo, int row) {
    const auto length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
    // Row -1 means that nothing is selected; it gives an empty text, as does a row the control
    // does not know.
    if (row < 0 || length == CB_ERR) {
        return {};
    }
    // CB_GETLBTEXT also writes a terminating null, which needs the extra character; the resize
    // below cuts it off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

// Replacing the procedure returns the previous one, which HandleMessage calls and the destructor
// puts back. A design height of zero or less becomes 1, because Scaled divides by it.
TComboBox::TComboBox(HWND combo, int designHeight)
    : combo_(combo), original_(reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
                         combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TComboBox::WindowProc)))),
      designHeight_(designHeight > 0 ? designHeight : 1) {
    ::SetWindowLongPtrA(combo_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TComboBox::~TComboBox() {
    // The window may be destroyed before this object. If it still lives, its procedure goes back
    // before the user data is cleared, since WindowProc uses that pointer unchecked.
    if (::IsWindow(combo_)) {
        ::SetWindowLongPtrA(combo_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        ::SetWindowLongPtrA(combo_, GWLP_USERDATA, 0);
    }
}

LRESULT CALLBACK TComboBox::WindowProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TComboBox*>(::GetWindowLongPtrA(combo, GWLP_USERDATA));
    LRESULT result = 0;
    RunHandler([&] { result = self->HandleMessage(message, wParam, lParam); });
    return result;
}

LRESULT TComboBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        // The message is not passed on, so the original procedure does not see this font; DrawRow
        // selects it. The font is not owned here and must outlast its use.
        font_ = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != FALSE) {
            ::InvalidateRect(combo_, nullptr, TRUE);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    // Reports the background as erased, so nothing wipes the control before Paint covers it.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // WM_PRINTCLIENT brings its device context in wParam. Otherwise BeginPaint supplies one
        // and validates the update region, without which WM_PAINT would keep coming.
        if (wParam != 0) {
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        PAINTSTRUCT paint{};
        const HDC dc = ::BeginPaint(combo_, &paint);
        Paint(dc);
        ::EndPaint(combo_, &paint);
        return 0;
    }
    default:
        break;
    }
    const LRESULT result = ::CallWindowProcA(original_, combo_, message, wParam, lParam);
    // The control draws its own button, at its own width, as it opens and closes, and its
    // field as it gains and loses the focus.
    switch (message) {
    // The original procedure has already run here, so the repaint this asks for covers what it
    // drew. WM_COMMAND is among the messages because the drop-down list reports to the combo box
    // with it.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
    case WM_COMMAND:
    case CB_SHOWDROPDOWN:
    case CB_SETCURSEL:
        ::InvalidateRect(combo_, nullptr, FALSE);
        break;
    default:
        break;
    }
    return result;
}

RECT TComboBox::Inside() const {
    RECT inside{};
    ::GetClientRect(combo_, &inside);
    // The classic look has a sunken edge, drawn by Paint, which the button and the field must
    // leave free.
    if (ThemeOf(combo_) == nullptr) {
        ::InflateRect(&inside, -::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
    }
    return inside;
}

// A length of the design, in the proportion the control's height has to the design's.
int TComboBox::Scaled(int designPixels) const {
    RECT client{};
    ::GetClientRect(combo_, &client);
    // With a design height of 20 and a control 30 high, 17 pixels become 25.5, which MulDiv rounds
    // to 26.
    return ::MulDiv(designPixels, client.bottom, designHeight_);
}

// As wide, against the field's height, as the system's is against the design's height.
RECT TComboBox::Button() const {
    const int width = Scaled(::GetSystemMetrics(SM_CXVSCROLL));
    RECT button = Inside();
    // In a very narrow control the button stops at the left edge and leaves the field no width.
    button.left = std::max(button.left, button.right - width);
    return button;
}

void TComboBox::Paint(HDC dc) const {
    RECT client{};
    ::GetClientRect(combo_, &client);
    const bool enabled = ::IsWindowEnabled(combo_) != FALSE;
    const bool dropped = Dropped(combo_);
    const bool focused = ::GetFocus() == combo_ && !dropped;
    const RECT button = Button();
    RECT field = Inside();
    field.right = button.left;
    const int row = static_cast<int>(::SendMessageA(combo_, CB_GETCURSEL, 0, 0));
    if (const HTHEME theme = ThemeOf(combo_)) {
        // The style's arrow is an image of one size: the arrow is drawn here instead.
        const int state = !enabled ? CBRO_DISABLED : dropped ? CBRO_PRESSED : CBRO_NORMAL;
        // This covers the whole client area, so it comes before the arrow and the text.
        DrawThemeBackgroundOf(theme, dc, CP_READONLY, state, client);
        DrawArrow(dc, button, enabled);
        // Neither filled nor shown as selected, so that the style's background stays visible; only
        // the focus rectangle marks the focus.
        DrawRow(dc, field, row, false, focused, false);
        return;
    }
    RECT edge = client;
    ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    RECT arrowArea = button;
    ::DrawFrameControl(dc, &arrowArea, DFC_SCROLL,
                       DFCS_SCROLLCOMBOBOX | (dropped ? DFCS_PUSHED | DFCS_FLAT : 0) |
                           (enabled ? 0 : DFCS_INACTIVE));
    // In the classic look the focused, closed field is highlighted like a selected row.
    DrawRow(dc, field, row, focused, focused, true);
}

// A triangle pointing down, a third of the button wide, in its middle.
void TComboBox::DrawArrow(HDC dc, const RECT& button, bool enabled) const {
    // A button 26 wide gives 4: the triangle runs from 4 left of the middle to 5 right of it, and
    // from 2 above to 3 below. The extra pixel makes up for the right and bottom edges that a fill
    // without a pen leaves out.
    const int half = std::max(static_cast<int>(button.right - button.left) / 6, 2);
    const POINT middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    const POINT corners[] = {{middle.x - half, middle.y - half / 2},
                             {middle.x + half + 1, middle.y - half / 2},
                             {middle.x, middle.y + half / 2 + 1}};
    // System colour brushes and stock pens belong to the system and are not deleted; the context
    // only gets its old objects back.
    const HBRUSH brush = ::GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    ::Polygon(dc, corners, 3);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
}

void TComboBox::DrawItem(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    // An empty combo box sends an itemID of all one bits, which becomes -1 here and so an empty
    // text in RowText.
    const int row = static_cast<int>(static_cast<INT>(item.itemID));
    // Without ODS_COMBOBOXEDIT the item is a row of the list, which has no button beside it and
    // uses its full width.
    if ((item.itemState & ODS_COMBOBOXEDIT) == 0) {
        DrawRow(item.hDC, item.rcItem, row, selected, focused, true);
        return;
    }
    // The control's own idea of the field reaches under the wider button.
    RECT field = item.rcItem;
    field.right = std::min(field.right, Button().left);
    const bool themed = ThemeOf(combo_) != nullptr;
    // The same choice as in Paint, so the field looks alike whichever of the two draws it.
    DrawRow(item.hDC, field, row, selected && !themed, focused, !themed);
}

void TComboBox::DrawRow(HDC dc, RECT area, int row, bool selected, bool focused, bool fill) const {
    if (fill) {
        ::FillRect(dc, &area, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    }
    // Disabled comes before selected: a disabled control has grey text even on a highlighted row.
    const int textColor = !::IsWindowEnabled(combo_) ? COLOR_GRAYTEXT
                          : selected                 ? COLOR_HIGHLIGHTTEXT
                                                     : COLOR_WINDOWTEXT;
    // The context belongs to the caller, so its colour, mode and font are kept and put back after
    // the text.
    const COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(textColor));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ oldFont = ::SelectObject(dc, font_);
    RECT text = area;
    text.left += Scaled(::GetSystemMetrics(SM_CXEDGE));
    const std::string caption = RowText(combo_, row);
    ::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    ::SelectObject(dc, oldFont);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColor);
    if (focused) {
        ::DrawFocusRect(dc, &area);
    }
}

} // namespace timer
