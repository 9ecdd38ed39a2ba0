#pragma once

#include "Geometry.h"

#include <vector>

// The arithmetic of the scaling component: where a window starts on a display of any size,
// and how its controls and fonts follow the window's size. Rounding is to the nearest
// integer with an exact half going to the even neighbour unless a rule says otherwise.
namespace timer::elastic {

using timer::Bound;
using timer::Bounds;
using timer::Size;

int RoundHalfEven(double value);
int RoundHalfDown(double value);

// The current display against the reference: rx and ry compare the maximised window's
// width and height, rs is their geometric mean.
struct Ratios {
    double rx = 1;
    double ry = 1;
    double rs = 1;
};
Ratios RatiosFor(Size maximized, Size designScreen);

// Which design bounds came from the saved settings: those are already in the current
// display's pixels and are not scaled.
struct SavedBounds {
    bool left = false;
    bool top = false;
    bool width = false;
    bool height = false;
    friend bool operator==(const SavedBounds&, const SavedBounds&) = default;
};

struct Placement {
    Bounds design;
    SavedBounds saved;
    bool startsMaximized = false;
    Size designScreen;
    Size maximized;
};
// The window's outer bounds at its first showing.
Bounds StartBounds(const Placement& placement, const Ratios& ratios);

// What the component records once, at the first showing: every control's place scaled to
// this display, the reference client size, the window font and each own font's base size.
struct RecordedLayout {
    std::vector<Bounds> controls;
    Size referenceClient;
    int windowFont = 0;
    std::vector<int> ownFonts;
};
struct DesignLayout {
    std::vector<Bounds> controls;
    Size client;
    int windowFont = 0;
    std::vector<int> ownFonts;
};
RecordedLayout RecordLayout(const DesignLayout& design, const Ratios& ratios);

// One relayout for a window of this client and outer size; always from the recorded
// values, so repeated resizes cannot drift.
struct Layout {
    std::vector<Bounds> controls;
    int windowFont = 0;
    std::vector<int> ownFonts;
};
Layout Relayout(const RecordedLayout& recorded, Size client, Size outer);

// A control that shows text is at least as large as its text; its place stays.
Bounds GrowToFit(Bounds scaled, Size text);

} // namespace timer::elastic
