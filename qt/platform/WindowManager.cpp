/*
 * Picks the window manager at run time: the X11 one when Qt offers an xcb connection, otherwise a
 * passive one that leaves frames to the platform.
 */
#include "WindowManager.h"

#include "X11WindowManager.h"

#include <QGuiApplication>

namespace timer {
namespace {

// Where the platform knows the frame itself. Wayland compositors choose where windows go.
class PlatformWindowManager : public WindowManager {
public:
    explicit PlatformWindowManager(bool placesWindows) : placesWindows_(placesWindows) {}

    FrameNews Frames() const override { return FrameNews::FromPlatform; }
    bool PlacesWindows() const override { return placesWindows_; }
    // The callback is dropped unused, since FromPlatform sends callers to the window handle for
    // the frame.
    void Watch(QWidget&, std::function<void(std::optional<QMargins>)>) override {}
    void RequestFrame(QWidget&) override {}

private:
    bool placesWindows_;
};

} // namespace

std::unique_ptr<WindowManager> DesktopWindowManager() {
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection()) {
            return std::make_unique<X11WindowManager>(*connection);
        }
    }
    // A prefix test, because the platform name can carry a suffix, as in wayland-egl.
    return std::make_unique<PlatformWindowManager>(
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
}

} // namespace timer
