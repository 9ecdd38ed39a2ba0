/*
 * Builds a top-level window and its child controls from records, then shares its messages out
 * among watchers, actions, lists and colours. CreateFromRecords makes the window hidden; the first
 * Show runs the first-show watchers, puts it on the screen and posts the message that releases the
 * first-frame watchers. WindowProc finds the form through the window's user data, lets the message
 * watchers look, then calls the virtual HandleMessage. Buttons have to be bound before
 * CreateFromRecords, which looks up each control's action as it makes it.
 */
#include "Form.h"

#include "Application.h"
#include "Dpi.h"

#include <algorithm>
#include <utility>

namespace timer {
namespace {

// Control number i gets the id 1000 + i, so WM_MEASUREITEM can turn an id back into an index: 1003
// is record 3.
constexpr int kFirstControlId = 1000;
// Posted once the window has been shown for the first time.
constexpr UINT kFirstFrameDrawn = WM_APP;

void RegisterWindowClass(WNDPROC procedure) {
    // The initialiser of a static runs once, so the class is registered by the first form; a
    // procedure passed by a later call is ignored.
    static const bool registered = [procedure] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
        windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = kFormWindowClass;
        TWindowIcons::GiveClass(windowClass);
        return ::RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
}

struct NativeControl {
    const char* className;
    DWORD style;
    DWORD extendedStyle;
};

NativeControl NativeFor(const form::ControlRecord& record) {
    switch (record.kind) {
    case form::ControlKind::Label:
        // SS_NOPREFIX shows an '&' in a label as it stands, instead of underlining the letter
        // after it.
        return {"STATIC", static_cast<DWORD>(SS_NOPREFIX | (record.centred ? SS_CENTER : SS_LEFT)),
                0};
    case form::ControlKind::Button:
        return {"BUTTON", BS_PUSHBUTTON, 0};
    case form::ControlKind::ComboBox:
        // Owner drawing makes the list send WM_MEASUREITEM and WM_DRAWITEM to the form; with
        // CBS_HASSTRINGS it still keeps its items' text itself.
        return {"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 0};
    case form::ControlKind::Edit:
        return {"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    }
    return {"STATIC", 0, 0};
}

} // namespace

HFONT CreateFontOfHeight(const char* family, int pixelHeight, bool bold) {
    // A negative height asks for the height of the characters; a positive one would mean the whole
    // cell, leading included, and give smaller letters.
    return ::CreateFontA(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, family);
}

TForm::~TForm() {
    // The derived part is already gone here, so messages sent by this destruction reach
    // TForm::HandleMessage and no override. The window goes before the brushes its controls paint
    // with.
    DestroyHandle();
    for (auto& [control, colors] : colors_) {
        if (colors.brush != nullptr) {
            ::DeleteObject(colors.brush);
        }
    }
}

void TForm::CreateFromRecords(const form::FormRecord& form,
                              std::span<const form::ControlRecord> controls, const Places& places) {
    RegisterWindowClass(&TForm::WindowProc);
    // The record is kept by address, as are the control records below, so they must outlive the
    // form.
    design_ = &form;
    creating_ = &places;
    const Bounds& window = places.window;
    handle_ = ::CreateWindowExA(0, kFormWindowClass, form.caption, kFormStyle, window.left,
                                window.top, window.width, window.height, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), this);
    icons_.TakeAt(handle_, WindowDpi(handle_));
    int id = kFirstControlId;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const form::ControlRecord& record = controls[i];
        // The places must have an entry for each record, in the same order.
        const ControlPlace& place = places.controls[i];
        const NativeControl native = NativeFor(record);
        const DWORD controlStyle = WS_CHILD | WS_CLIPSIBLINGS | native.style |
                                   (record.visible ? WS_VISIBLE : 0) |
                                   (record.tabStop ? WS_TABSTOP : 0);
        TAction* const action = BoundAction(record.name);
        const char* const text = action != nullptr ? action->Caption().c_str() : record.text;
        // For a child window the menu argument carries its id, which rises in step with i. The
        // order of creation is also the order Tab follows.
        const HWND control = ::CreateWindowExA(native.extendedStyle, native.className, text,
                                               controlStyle, place.bounds.left, place.bounds.top,
                                               place.bounds.width, place.bounds.height, handle_,
                                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                                               ::GetModuleHandleA(nullptr), nullptr);
        for (std::size_t item = 0; item < record.itemCount; ++item) {
            ::SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record.items[item]));
        }
        if (record.kind == form::ControlKind::ComboBox) {
            // This is the height from the design, not the laid-out one in place.bounds.
            combos_.push_back(std::make_unique<TComboBox>(control, record.bounds.height));
        }
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(place.font), FALSE);
        if (record.hasColors) {
            const auto rgb = [](Rgb c) { return RGB(c.r, c.g, c.b); };
            SetControlColors(control, rgb(record.textColor), rgb(record.backgroundColor));
        }
        if (action != nullptr) {
            buttons_[control] = action;
        }
        controls_.push_back({control, &record});
    }
    // The places belong to the caller and need not outlast this call.
    creating_ = nullptr;
    if (TApplication* application = TApplication::Instance()) {
        application->SetMainForm(*this);
    }
}

// WM_DESTROY and WM_NCDESTROY are handled inside the DestroyWindow call. A second call finds a
// null handle and does nothing.
void TForm::DestroyHandle() {
    if (handle_ != nullptr && ::IsWindow(handle_)) {
        ::DestroyWindow(handle_);
    }
    handle_ = nullptr;
}

// Names are compared by content and the first match is returned; null when no control has the name
// or none has been made yet.
HWND TForm::ControlNamed(std::string_view name) const {
    for (const Control& control : controls_) {
        if (name == control.record->name) {
            return control.handle;
        }
    }
    return nullptr;
}

void TForm::Show(int showCommand) {
    const bool first = !shown_;
    if (first) {
        // Set before the watchers run, so that one which calls Show itself does not start them all
        // again.
        shown_ = true;
        for (const auto& watcher : firstShowWatchers_) {
            watcher(showCommand);
        }
    }
    ::ShowWindow(handle_, showCommand);
    // Until the thread first waits for its messages, Wine puts each paint on the screen as
    // it ends: the first frame shows the control painted first, and the others follow.
    if (first && paintedFirst_ != nullptr) {
        ::UpdateWindow(paintedFirst_);
    }
    ::UpdateWindow(handle_);
    // A control that already has the focus keeps it; it moves when the thread has none or the
    // window itself holds it.
    if (::GetFocus() == nullptr || ::GetFocus() == handle_) {
        ::SetFocus(FirstTabStop());
    }
    // Wine puts what a thread has drawn on the screen as the thread waits for its messages
    // again, and a message posted now is taken after that wait.
    if (first && !firstFrameWatchers_.empty()) {
        ::PostMessageA(handle_, kFirstFrameDrawn, 0, 0);
    }
}

RECT TForm::RestoredBounds() const {
    RECT bounds{};
    if (!::IsZoomed(handle_) && !::IsIconic(handle_)) {
        ::GetWindowRect(handle_, &bounds);
        return bounds;
    }
    // The restored place is kept in the coordinates of its monitor's work area.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(handle_, &placement);
    bounds = placement.rcNormalPosition;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // With a taskbar 40 pixels high along the top of the monitor, a stored top of 100 becomes 140
    // on the screen.
    if (::GetMonitorInfoA(::MonitorFromRect(&bounds, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        ::OffsetRect(&bounds, monitor.rcWork.left - monitor.rcMonitor.left,
                     monitor.rcWork.top - monitor.rcMonitor.top);
    }
    return bounds;
}

bool TForm::PreTranslateMessage(MSG& message) {
    if (handle_ == nullptr || (message.hwnd != handle_ && !::IsChild(handle_, message.hwnd))) {
        return false;
    }
    if (const HACCEL accelerators = actions_.Accelerators();
        accelerators != nullptr && ::TranslateAcceleratorA(handle_, accelerators, &message)) {
        return true;
    }
    // A message taken here has already been dispatched by IsDialogMessage, so the caller must not
    // dispatch it again.
    return ::IsDialogMessageA(handle_, &message) != FALSE;
}

void TForm::WatchFirstShow(std::function<void(int showCommand)> watcher) {
    firstShowWatchers_.push_back(std::move(watcher));
}

void TForm::WatchFirstFrame(std::function<void()> watcher) {
    firstFrameWatchers_.push_back(std::move(watcher));
}

void TForm::WatchMessages(std::function<void(UINT message, WPARAM, LPARAM)> watcher) {
    // A message watcher must not add another while it runs: WindowProc is looping over this
    // vector, which may move as it grows.
    messageWatchers_.push_back(std::move(watcher));
}

void TForm::SetControlColors(HWND control, COLORREF text, std::optional<COLORREF> background) {
    Colors& colors = colors_[control];
    // Without a background there is no brush, so such a call goes on to repaint even when nothing
    // has changed.
    if (colors.brush != nullptr && colors.text == text && colors.background == background) {
        return;
    }
    if (colors.brush != nullptr) {
        ::DeleteObject(colors.brush);
        // The new background may be empty; a handle left here would be deleted a second time
        // later.
        colors.brush = nullptr;
    }
    colors.text = text;
    colors.background = background;
    if (background) {
        colors.brush = ::CreateSolidBrush(*background);
    }
    ::InvalidateRect(control, nullptr, TRUE);
}

void TForm::BindButton(std::string_view name, TAction& action) {
    // Only a view of the name is kept, so its characters must last until the controls are made. Of
    // two bindings for one name, the first counts.
    boundButtons_.emplace_back(name, &action);
}

TAction* TForm::BoundAction(std::string_view name) const {
    for (const auto& [button, action] : boundButtons_) {
        if (button == name) {
            return action;
        }
    }
    return nullptr;
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* form = static_cast<TForm*>(create->lpCreateParams);
        // Messages arrive before CreateWindowExA returns, and HandleMessage passes handle_ on for
        // them.
        form->handle_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // True for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO.
    if (form == nullptr) {
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    // An exception must not travel through the system code that called this procedure. If a
    // watcher throws, HandleMessage is skipped and the message is answered with 0.
    try {
        for (const auto& watcher : form->messageWatchers_) {
            watcher(message, wParam, lParam);
        }
        const LRESULT result = form->HandleMessage(message, wParam, lParam);
        // This is the last message a window gets, so form and window let go of each other after it
        // has been handled.
        if (message == WM_NCDESTROY) {
            ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            form->handle_ = nullptr;
        }
        return result;
    } catch (const std::exception& error) {
        TApplication::Instance()->HandleException(error);
        return 0;
    }
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const auto source = reinterpret_cast<HWND>(lParam);
        TAction* action = nullptr;
        // A menu or a shortcut sends no control handle, so the command id names the action.
        if (source == nullptr) {
            action = actions_.ForCommand(LOWORD(wParam));
        } else if (HIWORD(wParam) == BN_CLICKED) {
            const auto bound = buttons_.find(source);
            action = bound != buttons_.end() ? bound->second : nullptr;
        }
        if (action != nullptr) {
            action->Execute();
            return 0;
        }
        break;
    }
    case WM_MEASUREITEM: {
        // An owner-drawn list asks as it is made: at the heights of its first layout it is
        // made once, not made and then sized again.
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The subtraction is unsigned: an id below 1000 wraps to a huge index, which the check
        // against the size turns away.
        const std::size_t index = item.CtlID - kFirstControlId;
        if (creating_ != nullptr && item.CtlType == ODT_COMBOBOX &&
            index < creating_->controls.size()) {
            // The control adds 6 pixels round a field measured here, 2 to one set with
            // CB_SETITEMHEIGHT, the height the layout gives.
            constexpr int kMeasuredFieldMargin = 4;
            const ControlPlace& place = creating_->controls[index];
            // An itemID of -1 asks for the field, others for a row. A fieldHeight of 24 is
            // answered with 20, since 20 + 6 and 24 + 2 both make 26 pixels.
            item.itemHeight =
                static_cast<UINT>(item.itemID == static_cast<UINT>(-1)
                                      ? std::max(place.fieldHeight - kMeasuredFieldMargin, 1)
                                      : place.rowHeight);
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // A list joins combos_ after it has been made and filled; until then its draw requests get
        // the default handling.
        for (const auto& combo : combos_) {
            if (combo->Handle() == item.hwndItem) {
                combo->DrawItem(item);
                return TRUE;
            }
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return ColorControl(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message,
                            wParam, lParam);
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        // Not passed on: DefWindowProc would give the focus to the window itself and undo what
        // OnActivate did.
        return 0;
    case WM_DPICHANGED:
        icons_.TakeAt(handle_, HIWORD(wParam));
        break;
    case kFirstFrameDrawn:
        // The vector is emptied before the loop, so each watcher runs once and may add another
        // without disturbing it.
        for (const auto& watcher : std::exchange(firstFrameWatchers_, {})) {
            watcher();
        }
        return 0;
    case WM_ENDSESSION:
        // Windows ends the program with the session without destroying its windows: the main
        // form is destroyed here, as at the program's own end, so that what its destruction
        // does (saving the settings) is done.
        if (wParam != FALSE && IsMainForm()) {
            DestroyHandle();
            // handle_ is null by now, so the message must not go on to DefWindowProcA below.
            return 0;
        }
        break;
    case WM_DESTROY:
        if (IsMainForm()) {
            ::PostQuitMessage(0);
        }
        break;
    default:
        break;
    }
    return ::DefWindowProcA(handle_, message, wParam, lParam);
}

LRESULT TForm::ColorControl(HWND control, HDC dc, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = colors_.find(control);
    if (found == colors_.end()) {
        return ::DefWindowProcA(handle_, message, wParam, lParam);
    }
    const Colors& colors = found->second;
    ::SetTextColor(dc, colors.text);
    if (colors.background) {
        ::SetBkColor(dc, *colors.background);
        // The control paints with this brush but does not own it; it stays in colors_ until
        // SetControlColors replaces it or the form ends.
        return reinterpret_cast<LRESULT>(colors.brush);
    }
    // A read-only or disabled edit asks with WM_CTLCOLORSTATIC, and so gets the button face colour
    // here.
    const int own = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
    ::SetBkColor(dc, ::GetSysColor(own));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(own));
}

// As a dialog box does: the focus leaves with the window and comes back to the same control.
void TForm::OnActivate(bool active) {
    if (!active) {
        const HWND focused = ::GetFocus();
        if (focused != nullptr && ::IsChild(handle_, focused)) {
            lastFocus_ = focused;
        }
        return;
    }
    HWND target = lastFocus_;
    // The remembered control may have been destroyed or hidden while the window was inactive.
    if (target == nullptr || !::IsWindow(target) ||
        (::GetWindowLongPtrA(target, GWL_STYLE) & WS_VISIBLE) == 0) {
        target = FirstTabStop();
    }
    if (target != nullptr && ::GetFocus() != target) {
        ::SetFocus(target);
    }
}

bool TForm::IsMainForm() const {
    const TApplication* application = TApplication::Instance();
    // Without an application object no form is the main one, and closing a window then posts no
    // WM_QUIT.
    return application != nullptr && application->MainForm() == this;
}

HWND TForm::FirstTabStop() const {
    for (const Control& control : controls_) {
        // The control's own style bit is read because IsWindowVisible is also false while the form
        // is still hidden.
        const auto style = ::GetWindowLongPtrA(control.handle, GWL_STYLE);
        if (control.record->tabStop && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0) {
            return control.handle;
        }
    }
    return handle_;
}

} // namespace timer
