/*
 * Keeps the last believable frame reported for one window. Follow subscribes Take to the manager's
 * readings; Take filters them and queues Changed, and DeviceMargins answers from the result or,
 * where the platform knows the frame, from the window handle. A reading that no usable screen can
 * judge waits in unjudged_ for JudgeAgain.
 */
#include "WindowFrame.h"

#include "DesktopScreens.h"
#include "StartPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace timer {

TWindowFrame::TWindowFrame(QWidget& window) : window_(window), manager_(DesktopWindowManager()) {}

void TWindowFrame::SetWindowManager(std::unique_ptr<WindowManager> manager) {
    manager_ = std::move(manager);
    // The new manager has not been asked yet, so Request must work once more.
    requested_ = false;
}

// The manager sees the window before it is made, so that it knows a window made just now.
void TWindowFrame::Follow() {
    manager_->Watch(window_, [this](std::optional<QMargins> reading) { Take(reading); });
    window_.winId();
}

void TWindowFrame::Request() {
    if (requested_) {
        return;
    }
    requested_ = true;
    manager_->RequestFrame(window_);
}

QMargins TWindowFrame::DeviceMargins() const {
    if (manager_->Frames() != WindowManager::FrameNews::FromPlatform) {
        return told_.value_or(QMargins());
    }
    const QWindow* handle = window_.windowHandle();
    return handle != nullptr ? handle->frameMargins() * handle->devicePixelRatio() : QMargins();
}

void TWindowFrame::Take(std::optional<QMargins> reading) {
    const QScreen* screen = window_.screen();
    if (!reading) {
        return;
    }
    if (!IsUsable(screen)) {
        unjudged_ = reading;
        return;
    }
    unjudged_.reset();
    // Readings are in device pixels, so the logical size is scaled to match: 1920x1080 at ratio 2
    // is judged as 3840x2160.
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    const elastic::Frame frame{reading->left(), reading->top(), reading->right(),
                               reading->bottom()};
    if (!elastic::IsPlausibleFrame(frame, {size.width(), size.height()})) {
        return;
    }
    const bool changed = told_ != reading;
    told_ = reading;
    if (changed && Changed) {
        QMetaObject::invokeMethod(this, Changed, Qt::QueuedConnection);
    }
}

void TWindowFrame::JudgeAgain() {
    if (unjudged_) {
        // Take gets a copy, so clearing unjudged_ inside it does not lose the reading.
        Take(unjudged_);
    }
}

} // namespace timer
