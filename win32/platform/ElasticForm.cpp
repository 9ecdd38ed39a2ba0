#include "ElasticForm.h"

#include "Dpi.h"
#include "FontSize.h"
#include "Form.h"
#include "SizeChange.h"
#include "WindowText.h"

#include <algorithm>
#include <string>
#include <utility>

namespace timer {
namespace {

int PixelsFromPoints(int points, int ppi) {
    return ::MulDiv(points, ppi, 72);
}

elastic::Bounds ToBounds(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

BOOL CALLBACK AddScreen(HMONITOR monitor, HDC, LPRECT, LPARAM desktop) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoA(monitor, &info)) {
        auto& into = *reinterpret_cast<elastic::Desktop*>(desktop);
        if (info.dwFlags & MONITORINFOF_PRIMARY) {
            into.primary = into.screens.size();
        }
        into.screens.push_back({ToBounds(info.rcMonitor), ToBounds(info.rcWork), 1.0});
    }
    return TRUE;
}

// The frame round the client area of a window of these styles at these pixels per inch.
elastic::Frame FrameOf(DWORD style, DWORD extendedStyle, int dpi) {
    const RECT frame = FrameAt(style, extendedStyle, dpi);
    return {frame.left, frame.top, frame.right, frame.bottom};
}

elastic::Frame FrameOf(HWND window, int dpi) {
    return FrameOf(static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)),
                   static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE)), dpi);
}

// The monitors as the start placement sees them, with the window's frame. Every monitor counts
// at scale 1: a program aware of each monitor's scaling works in its real pixels, and Windows
// virtualises the pixels of one that is not.
elastic::Desktop DesktopWith(const elastic::Frame& frame) {
    elastic::Desktop desktop;
    ::EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&desktop));
    if (desktop.screens.empty()) {
        const elastic::Bounds area{0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                                   ::GetSystemMetrics(SM_CYSCREEN)};
        desktop.screens.push_back({area, area, 1.0});
    }
    desktop.frame = frame;
    return desktop;
}

Bounds WindowBounds(const elastic::StartPlace& start, const elastic::Frame& frame) {
    return {start.client.left - frame.left, start.client.top - frame.top,
            start.client.width + frame.left + frame.right,
            start.client.height + frame.top + frame.bottom};
}

// The start placement, with the size the system gives a maximised window.
elastic::StartPlace PlaceOnThisDesktop(const elastic::StartSettings& settings,
                                       const elastic::Desktop& desktop) {
    return elastic::PlaceAtStart(
        settings, desktop,
        elastic::Size{::GetSystemMetrics(SM_CXMAXIMIZED), ::GetSystemMetrics(SM_CYMAXIMIZED)});
}

// Measured in a memory device context: the screen's metrics, without a window's.
elastic::Size TextSize(const std::string& text, HFONT font) {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return {size.cx, metrics.tmHeight};
}

Bounds ChildBounds(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return ToBounds(r);
}

// Only what differs: each font, height and move is a call into the window system, and a list
// given any of them moves its drop-down list too.
void Apply(HWND control, const TForm::ControlPlace& place, bool isComboBox) {
    if (reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)) != place.font) {
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(place.font), FALSE);
    }
    if (isComboBox) {
        // The list is as high as its field: a field of the right height leaves it so.
        if (ChildBounds(control).height != place.bounds.height) {
            ::SendMessageA(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), place.fieldHeight);
        }
        if (::SendMessageA(control, CB_GETITEMHEIGHT, 0, 0) != place.rowHeight) {
            ::SendMessageA(control, CB_SETITEMHEIGHT, 0, place.rowHeight);
        }
    }
    const Bounds& bounds = place.bounds;
    if (ChildBounds(control) != bounds) {
        ::SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

TElasticForm::TElasticForm(TForm& form) : form_(form) {
    form_.WatchFirstShow([this](int showCommand) { FirstShow(showCommand); });
    form_.WatchMessages(
        [this](UINT message, WPARAM wParam, LPARAM lParam) { OnMessage(message, wParam, lParam); });
}

TElasticForm::~TElasticForm() {
    for (const ScaledFont& own : ownFonts_) {
        if (own.font != nullptr) {
            ::DeleteObject(own.font);
        }
    }
    if (windowFont_.font != nullptr) {
        ::DeleteObject(windowFont_.font);
    }
}

void TElasticForm::SetSavedBound(elastic::Bound bound, int value) {
    if (shown_) {
        return;
    }
    elastic::KeepStored(settings_, bound, value);
}

void TElasticForm::TakeDesign(const form::FormRecord& form,
                              std::span<const form::ControlRecord> controls) {
    design_ = {};
    design_.client = form.client;
    windowFamily_ = form.font.family;
    windowBold_ = form.font.bold;
    windowPixelHeight_ = form.font.pixelHeight;
    controls_.clear();
    ownFonts_.clear();
    for (const form::ControlRecord& record : controls) {
        const bool ownFont = record.font.family != nullptr;
        controls_.push_back({nullptr, record.visible, ownFont,
                             record.kind == form::ControlKind::Label,
                             record.kind == form::ControlKind::ComboBox, record.font.family,
                             record.font.bold, record.font.pixelHeight, record.itemHeight});
        design_.controls.push_back(record.bounds);
        if (ownFont) {
            ownFonts_.emplace_back();
        }
    }
}

TForm::Places TElasticForm::PlanFirstLayout(const form::FormRecord& form,
                                            std::span<const form::ControlRecord> controls,
                                            std::span<const StartBound> kept) {
    TakeDesign(form, controls);
    elastic::StartSettings settings = settings_;
    for (const StartBound& bound : kept) {
        elastic::KeepStored(settings, bound.bound, bound.value);
    }
    const int dpi = SystemDpi();
    const elastic::Desktop desktop = DesktopWith(FrameOf(kFormStyle, 0, dpi));
    const elastic::StartPlace start = PlaceOnThisDesktop(settings, desktop);
    plan_ = Plan{settings, dpi, desktop.frame, WindowBounds(start, desktop.frame)};
    ratios_ = start.ratios;
    RecordLayoutAt(dpi);
    const Bounds& window = plan_->window;
    const elastic::Layout layout = elastic::Relayout(
        recorded_, {start.client.width, start.client.height}, {window.width, window.height});
    std::vector<HFONT> retired;
    return {window,
            PlaceControls(
                layout, [&](std::size_t i) { return std::string(controls[i].text); }, retired)};
}

void TElasticForm::FirstShow(int showCommand) {
    const HWND window = form_.Handle();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i].handle = form_.Controls()[i].handle;
    }
    settings_.startsMaximized = showCommand == SW_SHOWMAXIMIZED || showCommand == SW_MAXIMIZE;
    const int dpi = WindowDpi(window);
    const elastic::Frame frame = FrameOf(window, dpi);
    Bounds place;
    if (plan_ && plan_->settings == settings_ && plan_->dpi == dpi && plan_->frame == frame) {
        place = plan_->window;
    } else {
        const elastic::Desktop desktop = DesktopWith(frame);
        const elastic::StartPlace start = PlaceOnThisDesktop(settings_, desktop);
        ratios_ = start.ratios;
        place = WindowBounds(start, desktop.frame);
    }
    plan_.reset();
    RECT outer{};
    ::GetWindowRect(window, &outer);
    if (ToBounds(outer) != place) {
        ::SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The pixels per inch of the monitor the window now stands on.
    RecordLayoutAt(WindowDpi(window));
    shown_ = true;
    RelayoutNow(false);
}

// The design's fonts, given in pixels, are points at these pixels per inch.
void TElasticForm::RecordLayoutAt(int dpi) {
    dpi_ = dpi;
    design_.windowFont = elastic::PointsFromPixels(windowPixelHeight_, static_cast<double>(dpi));
    design_.ownFonts.clear();
    for (const ScaledControl& control : controls_) {
        if (control.ownFont) {
            design_.ownFonts.push_back(
                elastic::PointsFromPixels(control.designPixelHeight, static_cast<double>(dpi)));
        }
    }
    recorded_ = elastic::RecordLayout(design_, ratios_);
}

// Moved to a monitor of another scaling: the window takes the place Windows suggests, and its
// fonts are points at the new pixels per inch, at once, even while the window is being dragged.
void TElasticForm::OnDpiChanged(int dpi, const RECT& suggested) {
    RecordLayoutAt(dpi);
    takingSuggestedPlace_ = true;
    ::SetWindowPos(form_.Handle(), nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    takingSuggestedPlace_ = false;
    RelayoutNow(false);
}

void TElasticForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!shown_) {
        return;
    }
    switch (message) {
    case WM_ENTERSIZEMOVE:
        inSizeMove_ = true;
        resizedInDrag_ = false;
        break;
    case WM_EXITSIZEMOVE:
        inSizeMove_ = false;
        if (std::exchange(resizedInDrag_, false)) {
            RelayoutNow(true);
        }
        break;
    case WM_SIZE:
        OnSize(wParam, lParam);
        break;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        break;
    default:
        break;
    }
}

// Windows tells when a drag on the window's edge ends, so the relayout after a drag waits for
// that, not for a quiet spell.
void TElasticForm::OnSize(WPARAM kind, LPARAM clientSize) {
    const bool wasMinimized = std::exchange(minimized_, kind == SIZE_MINIMIZED);
    if (takingSuggestedPlace_) {
        return;
    }
    RECT outer{};
    ::GetWindowRect(form_.Handle(), &outer);
    const elastic::SizeChange change{.minimized = kind == SIZE_MINIMIZED,
                                     .maximized = kind == SIZE_MAXIMIZED,
                                     .fromMinimized = wasMinimized,
                                     .inDrag = inSizeMove_,
                                     .sameSize = LOWORD(clientSize) == laidOutClient_.cx &&
                                                 HIWORD(clientSize) == laidOutClient_.cy &&
                                                 outer.right - outer.left == laidOutOuter_.cx &&
                                                 outer.bottom - outer.top == laidOutOuter_.cy};
    switch (elastic::LayoutFor(change, laidOutMaximized_)) {
    case elastic::LayoutAction::None:
        break;
    case elastic::LayoutAction::Now:
        RelayoutNow(false);
        break;
    case elastic::LayoutAction::NowHidden:
        RelayoutNow(true);
        break;
    case elastic::LayoutAction::AfterDrag:
        resizedInDrag_ = true;
        break;
    }
}

HFONT TElasticForm::FontOfHeight(ScaledFont& slot, const char* family, int pixelHeight, bool bold,
                                 std::vector<HFONT>& retired) const {
    if (slot.font == nullptr || slot.pixelHeight != pixelHeight) {
        if (slot.font != nullptr) {
            retired.push_back(slot.font);
        }
        slot = {CreateFontOfHeight(family, pixelHeight, bold), pixelHeight};
    }
    return slot.font;
}

std::vector<TForm::ControlPlace>
TElasticForm::PlaceControls(const elastic::Layout& layout,
                            const std::function<std::string(std::size_t control)>& textOf,
                            std::vector<HFONT>& retired) {
    const HFONT windowFont =
        FontOfHeight(windowFont_, windowFamily_, PixelsFromPoints(layout.windowFont, dpi_),
                     windowBold_, retired);
    std::vector<TForm::ControlPlace> places;
    std::size_t own = 0;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ScaledControl& control = controls_[i];
        TForm::ControlPlace place{layout.controls[i], windowFont};
        if (control.ownFont) {
            place.font =
                FontOfHeight(ownFonts_[own], control.family,
                             PixelsFromPoints(layout.ownFonts[own], dpi_), control.bold, retired);
            ++own;
        }
        if (control.growsToText) {
            place.bounds = elastic::GrowToFit(place.bounds, TextSize(textOf(i), place.font));
        }
        if (control.isComboBox) {
            // The field's own height, inside its border; the rows as high as the design's or
            // as the font needs, whichever is more. No room is given below the field: the
            // control drops its list as high as its rows, and a size with room makes it move
            // the list twice more.
            constexpr int kFieldBorder = 6;
            place.fieldHeight = std::max(place.bounds.height - kFieldBorder, 1);
            place.rowHeight =
                std::max(control.designItemHeight, TextSize(std::string(), place.font).height);
        }
        places.push_back(place);
    }
    return places;
}

void TElasticForm::RelayoutNow(bool hideControls) {
    const HWND window = form_.Handle();
    if (!shown_ || ::IsIconic(window)) {
        return;
    }
    const HWND focused = ::GetFocus();
    if (hideControls) {
        for (const ScaledControl& control : controls_) {
            ::ShowWindow(control.handle, SW_HIDE);
        }
    }
    RECT client{};
    ::GetClientRect(window, &client);
    RECT outer{};
    ::GetWindowRect(window, &outer);
    const elastic::Layout layout =
        elastic::Relayout(recorded_, {client.right, client.bottom},
                          {outer.right - outer.left, outer.bottom - outer.top});
    std::vector<HFONT> retired;
    const std::vector<TForm::ControlPlace> places = PlaceControls(
        layout, [this](std::size_t i) { return WindowText(controls_[i].handle); }, retired);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Apply(controls_[i].handle, places[i], controls_[i].isComboBox);
    }
    for (const HFONT font : retired) {
        ::DeleteObject(font);
    }
    // Only where it changes: each showing or hiding is a call into the window system.
    for (const ScaledControl& control : controls_) {
        const bool visible = (::GetWindowLongPtrA(control.handle, GWL_STYLE) & WS_VISIBLE) != 0;
        if (visible != control.shownAtFirst) {
            ::ShowWindow(control.handle, control.shownAtFirst ? SW_SHOWNA : SW_HIDE);
        }
    }
    // The controls' new fonts and places are drawn now, each control whole: a control moved
    // or resized keeps its old pixels where they still lie inside it, and the window's own
    // painting leaves its controls out. A hidden window is drawn whole as it is shown.
    if (::IsWindowVisible(window)) {
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    GiveFocusBack(focused);
    laidOutMaximized_ = ::IsZoomed(window) != FALSE;
    laidOutClient_ = {client.right, client.bottom};
    laidOutOuter_ = {outer.right - outer.left, outer.bottom - outer.top};
    ++relayouts_;
}

// A control the relayout has hidden (the open editor) cannot keep the focus: it goes to the
// first control of the tab order, as it does when the window opens.
void TElasticForm::GiveFocusBack(HWND focused) {
    const HWND window = form_.Handle();
    if (focused == nullptr || !::IsChild(window, focused)) {
        return;
    }
    ::SetFocus(::IsWindowVisible(focused) ? focused : form_.FirstTabStop());
}

} // namespace timer
