#pragma once

#include "ElasticScaling.h"
#include "StartPlacement.h"

#include <QMargins>
#include <QRect>

#include <functional>
#include <optional>

namespace timer {

class TForm;

// The placement part of the scaling component, and the one keeper of the window's bounds: it
// places the window when it is first shown, scaled from the design display to this one or
// where an earlier run left it, places it again if the window manager tells the frame only
// after that, and keeps the window's normal bounds for the next run.
class TWindowPlacement {
public:
    // Where the window is in its placement story.
    enum class Phase {
        // Not shown yet: the start bounds are still to be taken.
        FirstShow,
        // Shown while no screen can hold a window (every monitor switched off): nothing is
        // placed, laid out or kept from the empty screen until one can, and the window then
        // starts from it as it does from a screen there at its first showing.
        AwaitingScreen,
        // Shown without a frame; the window manager may still tell it, and the window is then
        // placed again with it.
        WaitingForFrame,
        // At rest.
        Placed,
    };

    explicit TWindowPlacement(TForm& form) : form_(form) {}

    void SetDesignScreen(elastic::Size size) { settings_.designScreen = size; }
    void SetDesignFormBounds(elastic::Bounds bounds) { settings_.design = bounds; }
    // A bound kept from an earlier run, in the device pixels of the screen that held the
    // window. Ignored once the window has been shown.
    void SetSavedBound(elastic::Bound bound, int value);

    // Before the window system has the window, and again at its first showing.
    void TakeStartSettings();
    // Placed as far as it can be before the window system has the window.
    void PlaceBeforeCreation();
    // False when no screen can hold the window: it then waits for one.
    bool StartOnScreen();
    // Whether a screen that has come makes the awaited start possible now.
    bool ScreenCame();
    // True when the frame told made the window placed again.
    bool FrameTold();
    // The controls lie in the window from the first placement on.
    bool HasPlace() const { return phase_ == Phase::WaitingForFrame || phase_ == Phase::Placed; }
    Phase CurrentPhase() const { return phase_; }

    void OnShow() { keptAtClose_.reset(); }
    // Taken with the frame of the moment: a maximised window often has another.
    void KeepNormalBounds();
    // Closing a window takes its frame away with it.
    void OnClose();

    // The window's outer bounds as restoring it gives them (also while it is maximised or
    // minimised, and after it has closed), in the device pixels of the screen that holds it.
    // Where the compositor places windows the position is never known: it stays the stored one.
    elastic::Bounds BoundsToKeep() const;

    // Each placement scales the design to the display the window starts on; told before the
    // window takes its new size, whose relayout needs it.
    std::function<void(const elastic::Ratios&)> Scaled;

private:
    void Place();
    bool StillWherePlaced() const;
    elastic::Bounds CurrentBounds() const;
    elastic::Bounds StoredOrDesignBounds() const;
    std::optional<elastic::Desktop> UsableDesktop() const;

    TForm& form_;
    elastic::StartSettings settings_;
    Phase phase_ = Phase::FirstShow;
    bool placesWindows_ = false;
    QRect placedClient_;
    QMargins placedFrame_;
    std::optional<elastic::Bounds> normalBounds_;
    elastic::Bounds startBounds_;
    std::optional<elastic::Bounds> keptAtClose_;
};

} // namespace timer
