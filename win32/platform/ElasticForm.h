#pragma once

#include "ElasticScaling.h"
#include "StartPlacement.h"

#include <windows.h>

#include <vector>

namespace timer {

class TForm;

// The scaling component: places its window when it is first shown, scaled from the design
// display to this one, and rescales the window's controls and fonts whenever its size
// changes. A drag on the window's edge relayouts once, when the drag ends. The design's fonts
// are points at the pixels per inch of the window's monitor, taken again when the window
// moves to a monitor of another scaling.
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

    int RelayoutCount() const { return relayouts_; }

private:
    struct ScaledControl {
        HWND handle;
        bool shownAtFirst;
        bool ownFont;
        bool growsToText;
        bool isComboBox;
        const char* family;
        bool bold;
        int designPixelHeight;
        int designItemHeight;
    };

    void FirstShow(int showCommand);
    void RecordLayoutAt(int dpi);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize(WPARAM kind, LPARAM clientSize);
    void RelayoutNow(bool hideControls);
    void SetFont(HFONT& slot, HFONT font);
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
    HFONT windowFont_ = nullptr;
    std::vector<HFONT> ownFonts_;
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
