#pragma once

#include "ElasticScaling.h"

#include <cstddef>
#include <optional>
#include <vector>

// Where the window starts on a desktop of one or more screens, and the bounds it keeps for the
// next run. The window system speaks in logical pixels; stored bounds are in the device pixels
// of the screen that holds the window, so that a screen of another scale gives them back at the
// same physical size.
namespace timer::elastic {

// The window manager's decorations round the client area.
struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
};

// One screen: geometry and work area in logical pixels, and its scale, the device pixels to a
// logical pixel. A screen's top-left corner is the same in both kinds of pixel.
struct Screen {
    Bounds geometry;
    Bounds available;
    double scale = 1;
};

struct Desktop {
    std::vector<Screen> screens;
    std::size_t primary = 0;
    // In device pixels, as the window manager tells it.
    Frame frame;
};

// Stored sizes below this, in logical pixels, leave no room to work with the window: such a
// width or height counts as not stored.
inline constexpr Size kSmallestUsableSize{100, 75};

// Whether the window can start on a screen: its work area holds a window of the smallest usable
// size. Where every monitor is switched off the window system may still list a screen, with
// an empty one.
bool IsUsable(const Screen& screen);

// The screen the start placement takes for the primary: the primary itself where it is usable,
// otherwise the first usable one; none while no screen is.
std::optional<std::size_t> UsablePrimary(const Desktop& desktop);

// Whether a reading can be the frame of a window on a screen of this size (device pixels):
// nothing negative, and no more than a quarter of the screen taken by the frame either way.
bool IsPlausibleFrame(const Frame& frame, Size screen);

// A maximised window in the reference sense: the work area with the side frames hanging off it
// on both sides, and the bottom frame twice.
Size MaximizedSize(Size workArea, const Frame& frame);

Bounds ToDevice(const Bounds& logical, const Screen& screen);
Bounds ToLogical(const Bounds& device, const Screen& screen);
Frame ToLogical(const Frame& device, double scale);

// The screen sharing the largest area with the bounds; the fallback when none shares any, or
// when it shares as much as the best.
std::size_t ScreenHolding(const Bounds& bounds, const std::vector<Bounds>& screens,
                          std::size_t fallback);

// What the start placement is made from: the design bounds, and those stored by an earlier run
// (device pixels) where they were read.
struct StartSettings {
    Bounds design;
    Bounds stored;
    SavedBounds saved;
    bool startsMaximized = false;
    Size designScreen;
    friend bool operator==(const StartSettings&, const StartSettings&) = default;
};

// One bound read from the stored settings.
void KeepStored(StartSettings& settings, Bound bound, int value);

struct StartPlace {
    std::size_t screen = 0;
    // The client area to give the window, in logical pixels.
    Bounds client;
    Ratios ratios;
};

// The start placement: the design bounds scaled to the primary screen, or the stored ones on the
// usable screen that holds them, then clamped into that screen's maximised area. The primary
// must be usable. Where the system
// tells the size of a window maximised on the primary screen itself (Windows:
// SM_CXMAXIMIZED, SM_CYMAXIMIZED), that size is used as told; otherwise it follows from the
// work area and the frame.
StartPlace PlaceAtStart(const StartSettings& settings, const Desktop& desktop,
                        std::optional<Size> primaryMaximized = std::nullopt);

// The outer bounds to store for a window with this client area and frame: in the device pixels
// of its screen, the one whose scale gave its logical pixels.
Bounds BoundsToStore(const Bounds& client, const Screen& screen, const Frame& frame);

} // namespace timer::elastic
