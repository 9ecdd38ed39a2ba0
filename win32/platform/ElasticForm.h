#pragma once

#include "ElasticScaling.h"
#include "Form.h"
#include "StartPlacement.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace timer {

// The scaling component: places its window at its start, scaled from the design display to
// this one (worked out before the window is made, and again at its first showing where that
// has changed), and rescales the window's controls and fonts whenever its size changes. A drag on
// the window's edge relayouts once, when the drag ends. The design's fonts are points at the pixels
// per inch of the window's monitor, taken again when the window moves to a monitor of another
// scaling.
class TElasticForm {
public:
    explicit TElasticForm(TForm& form);
    ~TElasticForm();
    TElasticForm(const TElasticForm&) = delete;
    TElasticForm& operator=(const TElasticForm&) = delete;

    void SetDesignScreen(elastic::Size size) { settings_.designScreen = size; }
    void SetDesignFormBounds(elastic::Bounds bounds) { settings_.design = bounds; }
    // Bounds kept from an earlier run: already in this display's pixels, so not scaled, but
    // mended where they cannot serve (too small, larger than their screen, on no screen).
    // Ignored once the window has been shown.
    void SetSavedBound(elastic::Bound bound, int value);

    // The first layout, worked out before the window is made, from the design and the bounds
    // the last run kept, read ahead of the load, at the system's pixels per inch: the form
    // makes its window and controls there. The bounds count only as the load then keeps them
    // (SetSavedBound): the first showing moves and sets again whatever differs by then, such
    // as bounds the load did not take, another monitor's pixels per inch, a longer caption.
    TForm::Places PlanFirstLayout(const form::FormRecord& form,
                                  std::span<const form::ControlRecord> controls,
                                  std::span<const StartBound> kept);

    int RelayoutCount() const { return relayouts_; }

private:
    struct ScaledControl {
        HWND handle = nullptr;
        bool shownAtFirst;
        bool ownFont;
        bool growsToText;
        bool isComboBox;
        const char* family;
        bool bold;
        int designPixelHeight;
        int designItemHeight;
    };

    // A font the layout keeps, made again only when its height changes.
    struct ScaledFont {
        HFONT font = nullptr;
        int pixelHeight = 0;
    };
    // What the first layout was worked out from, and the window's place in it; the layout's
    // ratios stay those of the plan while it holds.
    struct Plan {
        elastic::StartSettings settings;
        int dpi;
        elastic::Frame frame;
        Bounds window;
    };

    void TakeDesign(const form::FormRecord& form, std::span<const form::ControlRecord> controls);
    // Where each control goes in the layout and its font; the text of a control that grows to
    // its text is measured. Fonts no longer used go to retired, for the caller to delete once
    // no control shows them.
    std::vector<TForm::ControlPlace>
    PlaceControls(const elastic::Layout& layout,
                  const std::function<std::string(std::size_t control)>& textOf,
                  std::vector<HFONT>& retired);
    HFONT FontOfHeight(ScaledFont& slot, const char* family, int pixelHeight, bool bold,
                       std::vector<HFONT>& retired) const;
    void FirstShow(int showCommand);
    void RecordLayoutAt(int dpi);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize(WPARAM kind, LPARAM clientSize);
    void RelayoutNow(bool hideControls);
    void GiveFocusBack(HWND focused);

    TForm& form_;
    elastic::StartSettings settings_;
    elastic::DesignLayout design_;
    elastic::Ratios ratios_;
    elastic::RecordedLayout recorded_;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::vector<ScaledControl> controls_;
    const char* windowFamily_ = nullptr;
    bool windowBold_ = false;
    int windowPixelHeight_ = 0;
    ScaledFont windowFont_;
    std::vector<ScaledFont> ownFonts_;
    std::optional<Plan> plan_;
    bool shown_ = false;
    bool inSizeMove_ = false;
    bool resizedInDrag_ = false;
    bool minimized_ = false;
    bool laidOutMaximized_ = false;
    SIZE laidOutClient_{};
    SIZE laidOutOuter_{};
    int relayouts_ = 0;
    bool takingSuggestedPlace_ = false;
};

} // namespace timer
