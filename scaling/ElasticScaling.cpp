/*
 * Computes window placement and layout from plain numbers, without calling the window system.
 * RatiosFor compares a display with the design screen, and its result feeds both StartBounds, for
 * the first placement, and RecordLayout. The recorded layout is then the fixed base from which
 * Relayout works out each later size. The rounding differs from step to step, so one rounding
 * function cannot simply replace another.
 */
#include "ElasticScaling.h"

#include <algorithm>
#include <cmath>

namespace timer::elastic {
namespace {

int ScaleAxis(int value, double ratio) {
    return RoundHalfEven(value * ratio);
}

// Position and extent are rounded separately, so a far edge can land a pixel off its own scaled
// place: left 1 and width 1 at 1.5 become 2 and 2, ending at 4 rather than 3.
Bounds Scale(const Bounds& b, double horizontal, double vertical) {
    return {ScaleAxis(b.left, horizontal), ScaleAxis(b.top, vertical),
            ScaleAxis(b.width, horizontal), ScaleAxis(b.height, vertical)};
}

// A window reaching past the maximised area is centred in it. Summed wide: a stored start may
// be anywhere an integer reaches.
int Clamp(int start, int extent, int maximized) {
    if (static_cast<long long>(start) + extent > maximized) {
        start = static_cast<int>((static_cast<long long>(maximized) - extent) / 2);
    }
    // A window larger than the area gets a negative centre, (1000 - 1200) / 2 = -100, and starts
    // at 0 instead.
    return std::max(start, 0);
}

} // namespace

int RoundHalfEven(double value) {
    const double nearest = std::round(value);
    // std::round takes halves away from zero, so an exact half is rounded at half its value, where
    // it is no longer a tie: 2.5 gives 1.25, 1, then 2; 3.5 gives 1.75, 2, then 4.
    if (std::abs(value - std::trunc(value)) == 0.5) {
        return static_cast<int>(2 * std::round(value / 2));
    }
    return static_cast<int>(nearest);
}

int RoundHalfDown(double value) {
    // 2.5 becomes ceil(2.0) = 2 and 2.6 becomes ceil(2.1) = 3. Down means towards minus infinity:
    // -2.5 gives -3.
    return static_cast<int>(std::ceil(value - 0.5));
}

Ratios RatiosFor(Size maximized, Size designScreen) {
    const double rx = static_cast<double>(maximized.width) / designScreen.width;
    const double ry = static_cast<double>(maximized.height) / designScreen.height;
    return {rx, ry, std::sqrt(rx * ry)};
}

Bounds StartBounds(const Placement& p, const Ratios& r) {
    Bounds design = p.design;
    SavedBounds saved = p.saved;
    // A maximised start ignores the stored bounds. The whole design screen is scaled instead: 1000
    // wide with a maximised width of 1500 gives 1000 * 1.5 = 1500.
    if (p.startsMaximized) {
        design = {0, 0, p.designScreen.width, p.designScreen.height};
        saved = {};
    }
    Bounds start{saved.left ? design.left : ScaleAxis(design.left, r.rx),
                 saved.top ? design.top : ScaleAxis(design.top, r.ry),
                 saved.width ? design.width : ScaleAxis(design.width, r.rx),
                 saved.height ? design.height : ScaleAxis(design.height, r.ry)};
    start.left = Clamp(start.left, start.width, p.maximized.width);
    start.top = Clamp(start.top, start.height, p.maximized.height);
    return start;
}

RecordedLayout RecordLayout(const DesignLayout& design, const Ratios& r) {
    RecordedLayout recorded;
    for (const Bounds& control : design.controls) {
        recorded.controls.push_back(Scale(control, r.rx, r.ry));
    }
    recorded.referenceClient = {ScaleAxis(design.client.width, r.rx),
                                ScaleAxis(design.client.height, r.ry)};
    // The window font is rounded but own fonts are cut off: at a ratio of 1.25 a size of 15 is
    // 18.75, giving 19 here and 18 below.
    recorded.windowFont = RoundHalfDown(design.windowFont * r.rs);
    for (const int points : design.ownFonts) {
        recorded.ownFonts.push_back(static_cast<int>(points * r.rs));
    }
    return recorded;
}

Layout Relayout(const RecordedLayout& recorded, Size client, Size outer) {
    const double cw = recorded.referenceClient.width;
    const double ch = recorded.referenceClient.height;
    const double u = client.width / cw;
    const double v = client.height / ch;
    // Fonts follow the tighter axis, and compare the outer size with the reference client size.
    // For a reference of 800 by 600 and an outer size of 816 by 639 the factor is min(1.02, 1.065)
    // = 1.02.
    const double f = std::min(outer.width / cw, outer.height / ch);
    Layout layout;
    for (const Bounds& control : recorded.controls) {
        layout.controls.push_back(Scale(control, u, v));
    }
    layout.windowFont = RoundHalfEven(recorded.windowFont * f);
    for (const int base : recorded.ownFonts) {
        // Halves go down here but to even for the window font: 14 * 1.25 = 17.5 gives 17 here, 18
        // there.
        layout.ownFonts.push_back(RoundHalfDown(base * f));
    }
    return layout;
}

Bounds GrowToFit(Bounds scaled, Size text) {
    scaled.width = std::max(scaled.width, text.width);
    scaled.height = std::max(scaled.height, text.height);
    return scaled;
}

} // namespace timer::elastic
