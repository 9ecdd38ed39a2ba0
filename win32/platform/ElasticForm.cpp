#include "ElasticForm.h"

#include "Dpi.h"
#include "FontSize.h"
#include "Form.h"
#include "SizeChange.h"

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

// The monitors as the start placement sees them, and the frame that the window's styles
// give it at its pixels per inch. Every monitor counts at scale 1: a program aware of each
// monitor's scaling works in its real pixels, and Windows virtualises the pixels of one that
// is not.
elastic::Desktop DesktopOf(HWND window) {
    elastic::Desktop desktop;
    ::EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&desktop));
    if (desktop.screens.empty()) {
        const elastic::Bounds area{0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                                   ::GetSystemMetrics(SM_CYSCREEN)};
        desktop.screens.push_back({area, area, 1.0});
    }
    const RECT frame =
        FrameAt(static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)),
                static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE)), WindowDpi(window));
    desktop.frame = {frame.left, frame.top, frame.right, frame.bottom};
    return desktop;
}

elastic::Size TextSize(HWND control, HFONT font) {
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    const HDC dc = ::GetDC(control);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return {size.cx, metrics.tmHeight};
}

} // namespace

TElasticForm::TElasticForm(TForm& form) : form_(form) {
    form_.WatchFirstShow([this](int showCommand) { FirstShow(showCommand); });
    form_.WatchMessages(
        [this](UINT message, WPARAM wParam, LPARAM lParam) { OnMessage(message, wParam, lParam); });
}

TElasticForm::~TElasticForm() {
    for (const HFONT font : ownFonts_) {
        if (font != nullptr) {
            ::DeleteObject(font);
        }
    }
    if (windowFont_ != nullptr) {
        ::DeleteObject(windowFont_);
    }
}

void TElasticForm::SetSavedBound(elastic::Bound bound, int value) {
    if (shown_) {
        return;
    }
    elastic::KeepStored(settings_, bound, value);
}

void TElasticForm::FirstShow(int showCommand) {
    const HWND window = form_.Handle();
    design_ = {};
    design_.client = form_.Design().client;
    const form::FontRecord& windowFont = form_.Design().font;
    windowFamily_ = windowFont.family;
    windowBold_ = windowFont.bold;
    for (const TForm::Control& control : form_.Controls()) {
        const form::ControlRecord& record = *control.record;
        const bool ownFont = record.font.family != nullptr;
        controls_.push_back({control.handle, record.visible, ownFont,
                             record.kind == form::ControlKind::Label,
                             record.kind == form::ControlKind::ComboBox, record.font.family,
                             record.font.bold, record.font.pixelHeight, record.itemHeight});
        design_.controls.push_back(record.bounds);
        if (ownFont) {
            ownFonts_.push_back(nullptr);
        }
    }
    settings_.startsMaximized = showCommand == SW_SHOWMAXIMIZED || showCommand == SW_MAXIMIZE;
    const elastic::Desktop desktop = DesktopOf(window);
    const elastic::StartPlace start = elastic::PlaceAtStart(
        settings_, desktop,
        elastic::Size{::GetSystemMetrics(SM_CXMAXIMIZED), ::GetSystemMetrics(SM_CYMAXIMIZED)});
    ratios_ = start.ratios;
    const elastic::Frame& frame = desktop.frame;
    ::SetWindowPos(window, nullptr, start.client.left - frame.left, start.client.top - frame.top,
                   start.client.width + frame.left + frame.right,
                   start.client.height + frame.top + frame.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    // The pixels per inch of the monitor the window now stands on.
    RecordLayoutAt(WindowDpi(window));
    shown_ = true;
    RelayoutNow(false);
}

// The design's fonts, given in pixels, are points at these pixels per inch.
void TElasticForm::RecordLayoutAt(int dpi) {
    dpi_ = dpi;
    design_.windowFont =
        elastic::PointsFromPixels(form_.Design().font.pixelHeight, static_cast<double>(dpi));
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

void TElasticForm::SetFont(HFONT& slot, HFONT font) {
    if (slot != nullptr) {
        ::DeleteObject(slot);
    }
    slot = font;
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
    const HFONT previousWindowFont = windowFont_;
    windowFont_ =
        CreateFontOfHeight(windowFamily_, PixelsFromPoints(layout.windowFont, dpi_), windowBold_);
    std::size_t own = 0;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ScaledControl& control = controls_[i];
        elastic::Bounds bounds = layout.controls[i];
        HFONT font = windowFont_;
        if (control.ownFont) {
            font = CreateFontOfHeight(control.family, PixelsFromPoints(layout.ownFonts[own], dpi_),
                                      control.bold);
            SetFont(ownFonts_[own], font);
            ++own;
        }
        ::SendMessageA(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (control.growsToText) {
            bounds = elastic::GrowToFit(bounds, TextSize(control.handle, font));
        }
        if (control.isComboBox) {
            // The field's own height, inside its border; the rows as high as the design's or
            // as the font needs, whichever is more. No room is given below the field: the
            // control drops its list as high as its rows, and a size with room makes it move
            // the list twice more.
            constexpr int kFieldBorder = 6;
            ::SendMessageA(control.handle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                           std::max(bounds.height - kFieldBorder, 1));
            ::SendMessageA(
                control.handle, CB_SETITEMHEIGHT, 0,
                std::max(control.designItemHeight, TextSize(control.handle, font).height));
        }
        ::SetWindowPos(control.handle, nullptr, bounds.left, bounds.top, bounds.width,
                       bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (previousWindowFont != nullptr) {
        ::DeleteObject(previousWindowFont);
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
    // painting leaves its controls out.
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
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
