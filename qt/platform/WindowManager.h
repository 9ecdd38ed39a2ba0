#pragma once

#include <QMargins>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace timer {

// What the desktop's window manager does for the program's windows: whether it lets them place
// themselves, and what it tells of the frame it puts round them. The X11 one talks to the window
// manager itself; tests bring their own.
class WindowManager {
public:
    enum class FrameNews {
        // The platform knows the frame itself (Wayland's decorations, the offscreen platform).
        FromPlatform,
        // The manager tells the frame a window will get when asked, before the window is mapped.
        OnRequest,
        // The manager tells the frame only once it manages the window.
        AfterMapping,
        // No manager, or one that tells nothing: the window is placed as if it had no frame.
        Never,
    };

    virtual ~WindowManager() = default;

    virtual FrameNews Frames() const = 0;
    // True where the compositor chooses where windows go and ignores the program's positions.
    virtual bool PlacesWindows() const = 0;
    // Reports, in device pixels, each frame the manager sets on the window, the one it has
    // already set included; std::nullopt when it takes the frame away or sets a value that is
    // not four numbers. Readings are passed on unchecked. The window may not be made in the
    // window system yet. For every kind but FromPlatform: a manager that tells nothing may be
    // replaced by one that does.
    virtual void Watch(QWidget& window, std::function<void(std::optional<QMargins>)> told) = 0;
    // Asks for the frame of the created window before it is mapped. Only for OnRequest.
    virtual void RequestFrame(QWidget& window) = 0;
};

// The window manager of the desktop the program runs on.
std::unique_ptr<WindowManager> DesktopWindowManager();

} // namespace timer
