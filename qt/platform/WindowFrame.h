#pragma once

#include "WindowManager.h"

#include <QMargins>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace timer {

// A window's frame as its window manager tells it, and the first showing held back until the
// manager has told it, so that the window is placed, frame and all, before any of it is seen.
// Readings that cannot be a frame are dropped.
class TWindowFrame : public QObject {
public:
    // How long the first showing waits for a manager that tells frames on request; one that has
    // not answered by then gets the window without a frame, and may still tell it later.
    static constexpr std::chrono::milliseconds kRequestDeadline{1000};

    explicit TWindowFrame(QWidget& window);

    // The manager the frame comes from, before the first showing; the desktop's own by default.
    void SetWindowManager(std::unique_ptr<WindowManager> manager);
    bool PlacesWindows();

    // For the first showing: true when it has to wait for the frame, and then `show` runs once
    // the frame is told or the deadline has passed. False on every later showing.
    bool HoldFirstShowing(std::function<void()> show);
    // A window hidden while its first showing waits is not shown when the wait ends. True if a
    // showing was held.
    bool DropHeldShowing();

    // In device pixels: the platform's own frame, or the last plausible one the manager told;
    // none while it has told nothing.
    QMargins DeviceMargins() const;
    // Whether the frame may still change from the one the window was first shown with: the
    // manager may still tell it, or the platform adds its decorations only as it shows the
    // window (Wayland).
    bool MayStillChange() const {
        return state_ == State::Requested || state_ == State::Awaited ||
               state_ == State::PlatformShowing;
    }

    // A reading told while the window's screen could not judge it (every monitor switched
    // off) is judged again, on the screen the window has now.
    void JudgeAgain();

    // Called at the first showing, before the window is made in the window system.
    std::function<void()> Preparing;
    // Called when the manager has told a new frame, and once the platform has shown the window
    // with its own.
    std::function<void()> Changed;

private:
    enum class State { Unasked, PlatformShowing, FromPlatform, Requested, Awaited, Told, Never };

    WindowManager& Manager();
    void Take(std::optional<QMargins> reading);
    void Announce();
    void ReleaseShowing();

    QWidget& window_;
    std::unique_ptr<WindowManager> manager_;
    State state_ = State::Unasked;
    QMargins told_;
    std::optional<QMargins> unjudged_;
    std::function<void()> heldShowing_;
    QTimer deadline_;
};

} // namespace timer
