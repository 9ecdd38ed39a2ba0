#pragma once

#include "WindowManager.h"
#include "X11Atoms.h"
#include "X11Properties.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <optional>

namespace timer {

// An X11 window manager, through the application's own X connection: what it supports is read
// from the root window (_NET_SUPPORTED, checked against a live _NET_SUPPORTING_WM_CHECK), the
// frame is asked for with _NET_REQUEST_FRAME_EXTENTS and followed through the PropertyNotify
// events of _NET_FRAME_EXTENTS, each read once the event loop comes back. Made with the window,
// it asks for its atoms at once, and reads the root window when first asked what the manager
// tells.
class X11WindowManager : public WindowManager, private QAbstractNativeEventFilter {
public:
    explicit X11WindowManager(xcb_connection_t& connection);
    ~X11WindowManager() override;
    X11WindowManager(const X11WindowManager&) = delete;
    X11WindowManager& operator=(const X11WindowManager&) = delete;

    FrameNews Frames() const override;
    bool PlacesWindows() const override { return false; }
    void Watch(QWidget& window, std::function<void(std::optional<QMargins>)> told) override;
    void RequestFrame(QWidget& window) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    std::optional<QMargins> ReadFrame() const;

    xcb_connection_t& connection_;
    xcb_window_t root_;
    X11Atoms atoms_;
    mutable std::optional<FrameNews> news_;
    xcb_window_t watched_ = XCB_NONE;
    std::function<void(std::optional<QMargins>)> told_;
    X11PropertyReading frameReading_;
};

} // namespace timer
