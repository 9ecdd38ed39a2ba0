#pragma once

#include "WindowManager.h"

#include <QMargins>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace timer {

// A window's frame as its window manager tells it: the last plausible reading, in device pixels,
// or the platform's own frame where the platform knows it. Readings that cannot be a frame on
// the window's screen are dropped. It only measures: when the window waits for its frame, and
// what a new one changes, is the placement's to decide (TWindowPlacement).
class TWindowFrame : public QObject {
public:
    // The desktop's manager is met as the window is made: what it asks of the window system is
    // answered while the form is built, not waited for at the first showing.
    explicit TWindowFrame(QWidget& window);

    // The manager the frame comes from, before the first showing; the desktop's own by default.
    void SetWindowManager(std::unique_ptr<WindowManager> manager);
    WindowManager::FrameNews News() const { return manager_->Frames(); }
    bool PlacesWindows() const { return manager_->PlacesWindows(); }

    // Makes the window in the window system and follows every frame the manager sets on it.
    // A window followed already is read again: a frame told while the program was busy
    // elsewhere is known at once, not once its event is handled.
    void Follow();
    // Asks the manager, once, for the frame it will put round the window, which Follow then
    // reports.
    void Request();

    // Whether the manager has told a plausible frame.
    bool Told() const { return told_.has_value(); }
    // The platform's own frame, or the last plausible one the manager told; none while it has
    // told nothing.
    QMargins DeviceMargins() const;

    // A reading told while the window's screen could not judge it (every monitor switched
    // off) is judged again, on the screen the window has now.
    void JudgeAgain();

    // A new plausible frame has been told. Readings may arrive in the middle of the window
    // system's own event handling: this runs after it.
    std::function<void()> Changed;

private:
    void Take(std::optional<QMargins> reading);

    QWidget& window_;
    std::unique_ptr<WindowManager> manager_;
    std::optional<QMargins> told_;
    std::optional<QMargins> unjudged_;
    bool requested_ = false;
};

} // namespace timer
