#pragma once

#include "ControlScaling.h"
#include "ResizeSettling.h"
#include "WindowPlacement.h"

#include <QObject>

#include <memory>

namespace timer {

class TForm;

// The scaling component: places its window when it is first shown (TWindowPlacement),
// rescales the window's controls and fonts whenever its size changes (TControlScaling), once
// for each change that has settled (TResizeSettling), and keeps the window's normal bounds for
// the next run.
class TElasticForm : public QObject {
public:
    using Phase = TWindowPlacement::Phase;

    explicit TElasticForm(TForm& form);

    void SetDesignScreen(elastic::Size size) { placement_.SetDesignScreen(size); }
    void SetDesignFormBounds(elastic::Bounds bounds) { placement_.SetDesignFormBounds(bounds); }
    void SetDesignFormClient(elastic::Size size) { controls_.SetDesignClient(size); }
    void SetDesignFont(int points) { controls_.SetDesignFont(points); }
    void SetSavedBound(elastic::Bound bound, int value) { placement_.SetSavedBound(bound, value); }

    elastic::Bounds BoundsToKeep() const { return placement_.BoundsToKeep(); }

    void SetSettleTimer(std::unique_ptr<SettleTimer> timer) {
        settling_.SetSettleTimer(std::move(timer));
    }

    Phase CurrentPhase() const { return placement_.CurrentPhase(); }
    int RelayoutCount() const { return controls_.RelayoutCount(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BeforeCreation();
    void FirstShow();
    void OnScreensChanged();
    void OnFrameTold();
    void TakeWindowsGeometry();
    void RelayoutNow(bool hideControls);

    TForm& form_;
    TWindowPlacement placement_;
    TControlScaling controls_;
    TResizeSettling settling_;
};

} // namespace timer
