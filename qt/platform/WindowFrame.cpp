#include "WindowFrame.h"

#include "DesktopScreens.h"
#include "StartPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace timer {

TWindowFrame::TWindowFrame(QWidget& window) : window_(window) {
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    deadline_.setInterval(kRequestDeadline);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        state_ = State::Awaited;
        ReleaseShowing();
    });
}

void TWindowFrame::SetWindowManager(std::unique_ptr<WindowManager> manager) {
    manager_ = std::move(manager);
}

WindowManager& TWindowFrame::Manager() {
    if (!manager_) {
        manager_ = DesktopWindowManager();
    }
    return *manager_;
}

bool TWindowFrame::PlacesWindows() {
    return Manager().PlacesWindows();
}

bool TWindowFrame::HoldFirstShowing(std::function<void()> show) {
    if (state_ != State::Unasked) {
        return false;
    }
    if (Preparing) {
        Preparing();
    }
    const WindowManager::FrameNews news = Manager().Frames();
    if (news == WindowManager::FrameNews::FromPlatform) {
        state_ = State::PlatformShowing;
        QMetaObject::invokeMethod(
            this,
            [this] {
                state_ = State::FromPlatform;
                Announce();
            },
            Qt::QueuedConnection);
        return false;
    }
    // Watched also where no manager tells frames now: one that starts later (a manager
    // restarting) frames the window, and the bounds kept must carry that frame.
    state_ = news == WindowManager::FrameNews::Never ? State::Never : State::Awaited;
    window_.winId();
    Manager().Watch(window_, [this](std::optional<QMargins> reading) { Take(reading); });
    if (news != WindowManager::FrameNews::OnRequest || state_ == State::Told) {
        return false;
    }
    state_ = State::Requested;
    heldShowing_ = std::move(show);
    Manager().RequestFrame(window_);
    deadline_.start();
    return true;
}

bool TWindowFrame::DropHeldShowing() {
    const bool held = static_cast<bool>(heldShowing_);
    heldShowing_ = nullptr;
    deadline_.stop();
    return held;
}

QMargins TWindowFrame::DeviceMargins() const {
    if (state_ != State::FromPlatform && state_ != State::PlatformShowing) {
        return told_;
    }
    const QWindow* handle = window_.windowHandle();
    return handle != nullptr ? handle->frameMargins() * handle->devicePixelRatio() : QMargins();
}

// Readings may arrive in the middle of the window system's own event handling: what they set
// off runs after it.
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
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    const elastic::Frame frame{reading->left(), reading->top(), reading->right(),
                               reading->bottom()};
    if (!elastic::IsPlausibleFrame(frame, {size.width(), size.height()})) {
        return;
    }
    const bool changed = state_ != State::Told || *reading != told_;
    told_ = *reading;
    state_ = State::Told;
    if (changed) {
        QMetaObject::invokeMethod(this, &TWindowFrame::Announce, Qt::QueuedConnection);
    }
}

void TWindowFrame::JudgeAgain() {
    if (unjudged_) {
        Take(unjudged_);
    }
}

void TWindowFrame::Announce() {
    if (heldShowing_) {
        ReleaseShowing();
    } else if (Changed) {
        Changed();
    }
}

void TWindowFrame::ReleaseShowing() {
    deadline_.stop();
    if (auto show = std::move(heldShowing_)) {
        heldShowing_ = nullptr;
        show();
    }
}

} // namespace timer
