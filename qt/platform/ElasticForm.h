#pragma once

#include "ControlScaling.h"
#include "WindowPlacement.h"

#include <QObject>

#include <memory>

namespace timer {

class TForm;

// The scaling component: places its window when it is first shown and keeps its normal bounds
// for the next run (TWindowPlacement, which owns every state of it), and rescales the window's
// controls and fonts whenever its size changes (TControlScaling). It hands the window's events
// to the placement.
class TElasticForm : public QObject {
public:
    using PlaceState = TWindowPlacement::PlaceState;

    explicit TElasticForm(TForm& form);

    void SetDesignScreen(elastic::Size size) { placement_.SetDesignScreen(size); }
    void SetDesignFormBounds(elastic::Bounds bounds) { placement_.SetDesignFormBounds(bounds); }
    void SetDesignFormClient(elastic::Size size) { controls_.SetDesignClient(size); }
    void SetDesignFont(int points) { controls_.SetDesignFont(points); }
    void SetSavedBound(elastic::Bound bound, int value) { placement_.SetSavedBound(bound, value); }

    // While the form is being built (TWindowPlacement::AskFrameAhead).
    void AskFrameAhead() { placement_.AskFrameAhead(); }
    elastic::Bounds BoundsToKeep() const { return placement_.BoundsToKeep(); }

    void SetSettleTimer(std::unique_ptr<SettleTimer> timer) {
        placement_.SetSettleTimer(std::move(timer));
    }
    void SetPointerButtons(std::unique_ptr<PointerButtons> pointer) {
        placement_.SetPointerButtons(std::move(pointer));
    }

    PlaceState CurrentPlace() const { return placement_.CurrentPlace(); }
    int RelayoutCount() const { return controls_.RelayoutCount(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeWindowsGeometry();

    TForm& form_;
    TControlScaling controls_;
    TWindowPlacement placement_;
};

} // namespace timer
