#pragma once

#include "ElasticScaling.h"

#include <QMargins>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <vector>

class QWidget;

namespace timer {

// The scaling component: places its window when it is first shown, scaled from the design
// display to this one, and rescales the window's controls and fonts whenever its size
// changes. Interactive resizes relayout once, when they end.
class TElasticForm : public QObject {
public:
    enum class Bound { Left, Top, Width, Height };

    // X11 does not tell when a drag on the window's edge ends; a quiet spell of this
    // length after the last size change stands for it.
    static constexpr std::chrono::milliseconds kResizeSettleTime{250};
    // How long a state change waits for the size change that usually goes with it.
    static constexpr std::chrono::milliseconds kStateSettleTime{50};
    static constexpr std::chrono::milliseconds kFrameCheckInterval{20};
    static constexpr int kFrameChecks = 100;

    explicit TElasticForm(QWidget& form);

    void SetDesignScreen(elastic::Size size) { placement_.designScreen = size; }
    void SetDesignFormBounds(elastic::Bounds bounds) { placement_.design = bounds; }
    void SetDesignFormClient(elastic::Size size) { designClient_ = size; }
    void SetDesignFont(int points) { designFont_ = points; }
    // Bounds kept from an earlier run: already in this display's pixels, so not scaled.
    // Ignored once the window has been shown.
    void SetSavedBound(Bound bound, int value);

    int RelayoutCount() const { return relayouts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FirstShow();
    void Place();
    void WatchForFrame();
    void OnResize(bool spontaneous);
    void OnStateChange(Qt::WindowStates old);
    void RelayoutNow(bool hideControls);
    void GiveFocusBack(QWidget* focused);
    QMargins FrameMargins() const;
    elastic::Size MaximizedSize() const;

    QWidget& form_;
    elastic::Placement placement_;
    elastic::Size designClient_;
    elastic::DesignLayout design_;
    int designFont_ = 8;

    bool shown_ = false;
    elastic::RecordedLayout recorded_;
    std::vector<QWidget*> controls_;
    std::vector<bool> shownAtFirst_;
    std::vector<QWidget*> ownFontControls_;
    QTimer resizeSettled_;
    QTimer stateSettled_;
    QTimer frameWatch_;
    int frameChecks_ = 0;
    bool stateChangePending_ = false;
    bool hideForStateChange_ = false;
    bool laidOutMaximized_ = false;
    int relayouts_ = 0;
};

} // namespace timer
