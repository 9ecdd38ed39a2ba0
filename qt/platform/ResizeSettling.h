#pragma once

#include "SettleTimer.h"

#include <Qt>

#include <chrono>
#include <functional>
#include <memory>

namespace timer {

// The resizes part of the scaling component: when a size or state change of the placed window
// is final, so that the window relayouts once for it. X11 does not tell when a drag on the
// window's edge ends, nor whether a state change brings a size change with it: a quiet spell
// stands for both.
class TResizeSettling {
public:
    // After the last size change of a drag on the window's edge.
    static constexpr std::chrono::milliseconds kResizeSettleTime{250};
    // How long a state change waits for the size change that usually goes with it.
    static constexpr std::chrono::milliseconds kStateSettleTime{50};

    TResizeSettling();

    // The timer that waits for the quiet spell; tests give their own.
    void SetSettleTimer(std::unique_ptr<SettleTimer> timer);

    void OnResize(bool spontaneous, Qt::WindowStates now, bool laidOutMaximized);
    void OnStateChange(Qt::WindowStates old, Qt::WindowStates now, bool laidOutMaximized);
    // While a change is settling, the sizes and places the window goes through are not yet the
    // user's.
    bool Settling() const { return waiting_ != Waiting::Nothing; }

    // A relayout is due, with the controls hidden meanwhile or not.
    std::function<void(bool hideControls)> Relayout;
    // The window's size has settled where the user wants it.
    std::function<void()> Settled;

private:
    enum class Waiting { Nothing, EndOfDrag, SizeOfState };

    void Wait(Waiting what, std::chrono::milliseconds quiet, bool hideControls);
    void End();

    std::unique_ptr<SettleTimer> timer_;
    Waiting waiting_ = Waiting::Nothing;
    bool hideWhenSettled_ = false;
};

} // namespace timer
