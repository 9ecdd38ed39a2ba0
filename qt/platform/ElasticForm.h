#pragma once

#include "ElasticScaling.h"
#include "SettleTimer.h"
#include "StartPlacement.h"

#include <QMargins>
#include <QObject>
#include <QRect>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace timer {

class TForm;

// The scaling component: places its window when it is first shown, scaled from the design
// display to this one or where an earlier run left it, and rescales the window's controls and
// fonts whenever its size changes. Interactive resizes relayout once, when they end. It keeps
// the window's normal bounds for the next run.
class TElasticForm : public QObject {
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
        // Size changes are coming in one after another, as a drag on the window's edge makes
        // them; the relayout waits for a quiet spell.
        Resizing,
        // Maximised, restored or back from the task bar; the relayout waits for the size change
        // that goes with it, or a moment when the size stays.
        ChangingState,
    };

    // X11 does not tell when a drag on the window's edge ends; a quiet spell of this
    // length after the last size change stands for it.
    static constexpr std::chrono::milliseconds kResizeSettleTime{250};
    // How long a state change waits for the size change that usually goes with it.
    static constexpr std::chrono::milliseconds kStateSettleTime{50};

    explicit TElasticForm(TForm& form);

    void SetDesignScreen(elastic::Size size) { settings_.designScreen = size; }
    void SetDesignFormBounds(elastic::Bounds bounds) { settings_.design = bounds; }
    void SetDesignFormClient(elastic::Size size) { designClient_ = size; }
    void SetDesignFont(int points) { designFont_ = points; }
    // A bound kept from an earlier run, in the device pixels of the screen that held the
    // window. Ignored once the window has been shown.
    void SetSavedBound(elastic::Bound bound, int value);

    // The window's outer bounds as restoring it gives them (also while it is maximised or
    // minimised, and after it has closed), in the device pixels of the screen that holds it.
    // Where the compositor places windows the position is never known: it stays the stored one.
    elastic::Bounds BoundsToKeep() const;

    // The timer that waits for size and state changes to settle; tests give their own.
    void SetSettleTimer(std::unique_ptr<SettleTimer> timer);

    Phase CurrentPhase() const { return phase_; }
    int RelayoutCount() const { return relayouts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RecordDesign();
    void TakeStartSettings();
    void BeforeCreation();
    void FirstShow();
    void OnScreensChanged();
    void StartOnScreen();
    void Place();
    void OnFrameTold();
    bool StillWherePlaced() const;
    void OnResize(bool spontaneous);
    void OnStateChange(Qt::WindowStates old);
    void Settle(Phase phase, std::chrono::milliseconds quiet, bool hideControls);
    void Settled();
    void RelayoutNow(bool hideControls);
    void TakeWindowsGeometry();
    void KeepNormalBounds();
    elastic::Bounds CurrentBounds() const;
    elastic::Bounds StoredOrDesignBounds() const;
    void GiveFocusBack(QWidget* focused);
    std::optional<elastic::Desktop> UsableDesktop() const;

    TForm& form_;
    elastic::StartSettings settings_;
    elastic::Size designClient_;
    elastic::DesignLayout design_;
    int designFont_ = 8;
    bool designRecorded_ = false;

    Phase phase_ = Phase::FirstShow;
    std::unique_ptr<SettleTimer> settle_;
    bool hideWhenSettled_ = false;
    bool laidOutMaximized_ = false;
    bool placesWindows_ = false;
    QRect placedClient_;
    QMargins placedFrame_;
    std::optional<elastic::Bounds> normalBounds_;
    elastic::Bounds startBounds_;
    std::optional<elastic::Bounds> keptAtClose_;
    elastic::RecordedLayout recorded_;
    std::vector<QWidget*> controls_;
    std::vector<bool> shownAtFirst_;
    std::vector<QWidget*> ownFontControls_;
    int relayouts_ = 0;
};

} // namespace timer
