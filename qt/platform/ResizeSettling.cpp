#include "ResizeSettling.h"

#include "SizeChange.h"

namespace timer {

TResizeSettling::TResizeSettling() {
    SetSettleTimer(MakeSettleTimer());
}

void TResizeSettling::SetSettleTimer(std::unique_ptr<SettleTimer> timer) {
    timer_ = std::move(timer);
    timer_->OnSettled = [this] { End(); };
}

// Qt tells a drag on the window's edge from a program's resize by whether the change came from
// the window system.
void TResizeSettling::OnResize(bool spontaneous, Qt::WindowStates now, bool laidOutMaximized) {
    if (waiting_ == Waiting::SizeOfState) {
        timer_->Stop();
        End();
        return;
    }
    const elastic::SizeChange change{.minimized = now.testFlag(Qt::WindowMinimized),
                                     .maximized = now.testFlag(Qt::WindowMaximized),
                                     .inDrag = spontaneous};
    switch (elastic::LayoutFor(change, laidOutMaximized)) {
    case elastic::LayoutAction::None:
        break;
    case elastic::LayoutAction::Now:
        Relayout(false);
        Settled();
        break;
    case elastic::LayoutAction::NowHidden:
        // The new size of a maximise or restore arrived before the state change itself.
        timer_->Stop();
        waiting_ = Waiting::Nothing;
        Relayout(true);
        break;
    case elastic::LayoutAction::AfterDrag:
        Wait(Waiting::EndOfDrag, kResizeSettleTime, true);
        break;
    }
}

// Maximising, restoring and coming back from the task bar relayout at once: with the size
// change that goes with them, or after a moment when the size stays as it was.
void TResizeSettling::OnStateChange(Qt::WindowStates old, Qt::WindowStates now,
                                    bool laidOutMaximized) {
    if (now.testFlag(Qt::WindowMinimized)) {
        return;
    }
    const bool maximized = now.testFlag(Qt::WindowMaximized);
    const bool maximizedChanged = maximized != old.testFlag(Qt::WindowMaximized);
    if (maximizedChanged && maximized == laidOutMaximized) {
        return;
    }
    if (maximizedChanged || old.testFlag(Qt::WindowMinimized)) {
        Wait(Waiting::SizeOfState, kStateSettleTime, maximizedChanged);
    }
}

void TResizeSettling::Wait(Waiting what, std::chrono::milliseconds quiet, bool hideControls) {
    waiting_ = what;
    hideWhenSettled_ = hideControls;
    timer_->Start(quiet);
}

// The sizes a drag or a state change went through are not the window's normal bounds until
// they have settled: a maximise may bring its new size before the state that explains it.
void TResizeSettling::End() {
    waiting_ = Waiting::Nothing;
    Relayout(hideWhenSettled_);
    Settled();
}

} // namespace timer
