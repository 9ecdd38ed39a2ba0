#pragma once

#include "ElasticScaling.h"
#include "Form.h"
#include "PointerButtons.h"
#include "SettleTimer.h"
#include "StartPlacement.h"

#include <QMargins>
#include <QRect>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace timer {

class TControlScaling;

// The one owner of the window's placement: where the window is in its story and which events
// move it. The others only measure or act for it: TWindowFrame tells the frame as the window
// manager reports it, PointerButtons whether the mouse button is down, the SettleTimer times its
// one wait at a time, TControlScaling lays the controls out.
//
// Two parts run side by side: the window's place, and, while it has one (AwaitingFrame or
// Placed), its size. "Place" puts the window at its start bounds (PlaceAtStart), "relayout" is
// TControlScaling's (never inside a minimised window), "keep" takes the window's normal bounds
// for the next run.
//
// Place            event                                 goes to, doing
// ---------------  ------------------------------------  -------------------------------------
// Unshown          the form being built, the manager     (the same): make the window, ask for
//                  telling frames on request, every      its frame
//                  screen at one scale
//                  showing asked                         place as far as known before the
//                                                        window system has the window; then:
//                    the manager tells frames on         HeldForFrame: ask for the frame
//                    request and has told none (a        unless asked ahead, wait
//                    window made ahead is read again)    kFrameDeadline
//                    otherwise                           (shown; the platform that draws its
//                                                        own frame tells it once it has shown)
//                  Show                                  (start)
// HeldForFrame     frame told, or the wait has passed    Unshown, and the showing goes on
//                  hidden or closed                      Unshown, never shown
// (start)          no screen can hold a window           AwaitingScreen
//                  the manager's frame not told yet, or  AwaitingFrame: place, relayout
//                  the platform's at the first showing
//                  otherwise                             Placed: place, relayout
// AwaitingScreen   a screen comes or changes             (start)
// AwaitingFrame    frame told                            Placed; if the window is still where
//                                                        it was put, in its normal state, with
//                                                        another frame: place, relayout
// any              Close                                 keep; the bounds it closes with stay
//                  Show                                  those are forgotten
//
// Size             event                                 goes to, doing
// ---------------  ------------------------------------  -------------------------------------
// any              resize of a minimised window          (nothing)
// AtRest, Drag...  resize into a maximised state the     AtRest: relayout hidden
//                  layout was not made for, or out of it
//                  resize by the program                 relayout, keep
// AtRest,          resize from the window system:
// DragQuiet          the button down                     DragHeld: look again in kPointerLook
//                    the button up, or not told          DragQuiet: wait kResizeSettle
// DragHeld,        resize from the window system:
// DragReleased       the button down                     DragHeld: look again in kPointerLook
//                    otherwise                           DragReleased: wait kReleaseSettle
// DragHeld         the look finds the button down        DragHeld: look again
//                  the look finds it up                  DragReleased: wait kReleaseSettle
// DragQuiet,       the wait has passed                   AtRest: relayout hidden, keep
// DragReleased
// any              back from the task bar                StateSettling: wait kStateSettle
//                  maximised or restored, unless the     StateSettling: wait kStateSettle,
//                  layout was already made for it        to relayout hidden
// StateSettling    any resize, or the wait has passed    AtRest: relayout, keep
// AtRest           Move, exposure                        keep
//
// Keeping counts only while the window system shows the window in its normal state on a screen
// that holds it: as the window manager takes a new window over, it may be reported for a moment
// where it sits inside its new frame. Before the window has a place, and on a platform that
// makes its screens up, the bounds kept are those it started from, stored or designed.
class TWindowPlacement : public ShowingGate {
public:
    enum class PlaceState { Unshown, HeldForFrame, AwaitingScreen, AwaitingFrame, Placed };
    enum class SizeState { AtRest, DragQuiet, DragHeld, DragReleased, StateSettling };

    // How long the first showing waits for a manager that tells frames on request; one that has
    // not answered by then gets the window without a frame, and may still tell it later.
    static constexpr std::chrono::milliseconds kFrameDeadline{1000};
    // After the last size change of a drag whose button cannot be watched (Wayland, a drag from
    // the keyboard).
    static constexpr std::chrono::milliseconds kResizeSettle{250};
    // How often a drag with the button down looks at the pointer again.
    static constexpr std::chrono::milliseconds kPointerLook{50};
    // After the button is seen up, for the size the window manager may still give on its release.
    static constexpr std::chrono::milliseconds kReleaseSettle{50};
    // How long a state change waits for the size change that usually goes with it.
    static constexpr std::chrono::milliseconds kStateSettle{50};

    TWindowPlacement(TForm& form, TControlScaling& controls);

    void SetDesignScreen(elastic::Size size) { settings_.designScreen = size; }
    void SetDesignFormBounds(elastic::Bounds bounds) { settings_.design = bounds; }
    // A bound kept from an earlier run, in the device pixels of the screen that held the
    // window. Ignored once the window has been shown.
    void SetSavedBound(elastic::Bound bound, int value);
    void SetSettleTimer(std::unique_ptr<SettleTimer> timer);
    void SetPointerButtons(std::unique_ptr<PointerButtons> pointer) {
        pointer_ = std::move(pointer);
    }

    PlaceState CurrentPlace() const { return place_; }
    SizeState CurrentSize() const { return size_; }

    // While the form is being built, where the manager tells frames on request: the window is
    // made and its frame asked for now, so that the answer is in by the first showing, which
    // then need not wait for it. Not where the screens differ in scale: there the window is
    // made at its first showing, on the screen of its start place.
    void AskFrameAhead();

    // The window's events.
    bool HoldShowing(std::function<void()> show) override;
    bool DropHeldShowing() override;
    bool ShowingHeld() const override { return place_ == PlaceState::HeldForFrame; }
    void OnShow();
    void OnExposed();
    void OnClose();
    void OnMove();
    void OnResize(bool fromWindowSystem);
    void OnStateChange(Qt::WindowStates old);
    void OnScreensChanged();

    // The window's outer bounds as restoring it gives them (also while it is maximised or
    // minimised, and after it has closed), in the device pixels of the screen that holds it.
    // Where the compositor places windows the position is never known: it stays the stored one.
    elastic::Bounds BoundsToKeep() const;

private:
    bool HasPlace() const {
        return place_ == PlaceState::AwaitingFrame || place_ == PlaceState::Placed;
    }
    void OnFrameKnown();
    void OnWaitEnded();
    void ReleaseShowing();
    void Start(bool firstShowing);
    void DragResize();
    void Await(SizeState size, std::chrono::milliseconds wait);
    void Settle(bool hideControls);
    void Relayout(bool hideControls);

    void TakeStartSettings();
    void PlaceWindow();
    bool StillWherePlaced() const;
    bool WhereTheUserSeesIt() const;
    void KeepNormalBounds();
    elastic::Bounds CurrentBounds() const;
    elastic::Bounds StoredOrDesignBounds() const;
    std::optional<elastic::Desktop> UsableDesktop() const;

    TForm& form_;
    TControlScaling& controls_;
    std::unique_ptr<SettleTimer> timer_;
    std::unique_ptr<PointerButtons> pointer_;
    PlaceState place_ = PlaceState::Unshown;
    SizeState size_ = SizeState::AtRest;
    std::function<void()> heldShowing_;
    bool hideWhenSettled_ = false;

    elastic::StartSettings settings_;
    bool placesWindows_ = false;
    QRect placedClient_;
    QMargins placedFrame_;
    elastic::Bounds startBounds_;
    std::optional<elastic::Bounds> normalBounds_;
    std::optional<elastic::Bounds> keptAtClose_;
};

} // namespace timer
