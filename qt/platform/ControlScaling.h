#pragma once

#include "ElasticScaling.h"

#include <vector>

class QWidget;

namespace timer {

class TForm;

// The controls' part of the scaling component: the design's places and fonts, recorded once,
// scaled to the display the window starts on, and every relayout made from those records, so
// that repeated resizes cannot drift.
class TControlScaling {
public:
    explicit TControlScaling(TForm& form) : form_(form) {}

    void SetDesignClient(elastic::Size size) { design_.client = size; }
    void SetDesignFont(int points) { design_.windowFont = points; }

    // The controls as the form was built with them; once, before the window is first placed.
    void RecordDesign();
    void ScaleTo(const elastic::Ratios& ratios);
    // The hidden controls are shown again as designed once they are in their new places.
    void Relayout(bool hideControls);

    bool LaidOutMaximized() const { return laidOutMaximized_; }
    int RelayoutCount() const { return relayouts_; }

private:
    void GiveFocusBack(QWidget* focused);

    TForm& form_;
    elastic::DesignLayout design_;
    bool designRecorded_ = false;
    elastic::RecordedLayout recorded_;
    std::vector<QWidget*> controls_;
    std::vector<bool> shownAtFirst_;
    std::vector<QWidget*> ownFontControls_;
    bool laidOutMaximized_ = false;
    int relayouts_ = 0;
};

} // namespace timer
