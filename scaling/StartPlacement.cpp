/*
 * Chooses the screen and client area a window starts with, and turns a client area back into
 * bounds to store. PlaceAtStart compares the primary screen with the design screen, finds the
 * screen that holds the stored position, mends the stored sizes and lets StartBounds do the
 * scaling and clamping. It works in device pixels relative to that screen's work area, then shifts
 * the result back, takes off the frame and converts to logical pixels. BoundsToStore goes the
 * other way, adding the frame again. UsablePrimary supplies a primary index that PlaceAtStart can
 * work with.
 */
#include "StartPlacement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace timer::elastic {
namespace {

// Stored bounds may hold any integer: sums and differences with them are taken wide.
long long Sum(int a, int b) {
    return static_cast<long long>(a) + b;
}

long long Overlap(const Bounds& a, const Bounds& b) {
    const long long width =
        std::min(Sum(a.left, a.width), Sum(b.left, b.width)) - std::max(a.left, b.left);
    const long long height =
        std::min(Sum(a.top, a.height), Sum(b.top, b.height)) - std::max(a.top, b.top);
    // Both sides are tested before multiplying, since boxes apart on both axes have two negative
    // sides whose product would look like a shared area. Boxes that only touch share 0.
    return width > 0 && height > 0 ? width * height : 0;
}

// Past the integers' range a start is as far off its screen as at their end.
int Offset(int value, int origin) {
    return static_cast<int>(std::clamp(static_cast<long long>(value) - origin,
                                       static_cast<long long>(std::numeric_limits<int>::min()),
                                       static_cast<long long>(std::numeric_limits<int>::max())));
}

// The origin stays put and only the distance from it is scaled: with origin 1920 and factor 1.5,
// 2020 becomes 1920 + 150 = 2070.
int ScaleFrom(int origin, int value, double factor) {
    return origin + RoundHalfEven((value - origin) * factor);
}

Bounds Rescale(const Bounds& b, const Bounds& screen, double factor) {
    return {ScaleFrom(screen.left, b.left, factor), ScaleFrom(screen.top, b.top, factor),
            RoundHalfEven(b.width * factor), RoundHalfEven(b.height * factor)};
}

Bounds Shifted(const Bounds& b, int left, int top) {
    return {b.left + left, b.top + top, b.width, b.height};
}

// A stored width or height too small to use is not a stored one; one larger than the work area
// shrinks to fit it.
void MendStoredSize(int& size, bool& saved, int smallest, int workArea) {
    if (!saved) {
        return;
    }
    if (size < smallest) {
        // Only the flag is cleared; the size keeps its bad value, and PlaceAtStart puts the design
        // size in its place.
        saved = false;
        return;
    }
    size = std::min(size, workArea);
}

} // namespace

void KeepStored(StartSettings& settings, Bound bound, int value) {
    // Indexed by the numeric value of Bound, so the rows must stay in the order of that
    // enumeration. The index is not checked.
    static constexpr std::pair<int Bounds::*, bool SavedBounds::*> kFields[] = {
        {&Bounds::left, &SavedBounds::left},
        {&Bounds::top, &SavedBounds::top},
        {&Bounds::width, &SavedBounds::width},
        {&Bounds::height, &SavedBounds::height}};
    const auto [stored, saved] = kFields[static_cast<std::size_t>(bound)];
    settings.stored.*stored = value;
    settings.saved.*saved = true;
}

bool IsPlausibleFrame(const Frame& f, Size screen) {
    // The quarter is a whole-number division and applies to both sides together: on a height of
    // 1080, top and bottom may add up to 270.
    return f.left >= 0 && f.top >= 0 && f.right >= 0 && f.bottom >= 0 &&
           f.left + f.right <= screen.width / 4 && f.top + f.bottom <= screen.height / 4;
}

bool IsUsable(const Screen& screen) {
    return screen.available.width >= kSmallestUsableSize.width &&
           screen.available.height >= kSmallestUsableSize.height;
}

std::optional<std::size_t> UsablePrimary(const Desktop& desktop) {
    const std::vector<Screen>& screens = desktop.screens;
    // The index is tested first, so an empty list or a primary past its end falls through to the
    // search.
    if (desktop.primary < screens.size() && IsUsable(screens[desktop.primary])) {
        return desktop.primary;
    }
    const auto usable = std::find_if(screens.begin(), screens.end(),
                                     [](const Screen& screen) { return IsUsable(screen); });
    if (usable == screens.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(usable - screens.begin());
}

Size MaximizedSize(Size workArea, const Frame& frame) {
    // A work area of 1920 by 1040 with a frame of 8 at the left, right and bottom gives 1936 by
    // 1056. The top frame does not count.
    return {workArea.width + frame.left + frame.right, workArea.height + 2 * frame.bottom};
}

Bounds ToDevice(const Bounds& logical, const Screen& screen) {
    return Rescale(logical, screen.geometry, screen.scale);
}

Bounds ToLogical(const Bounds& device, const Screen& screen) {
    return Rescale(device, screen.geometry, 1 / screen.scale);
}

Frame ToLogical(const Frame& device, double scale) {
    // Frame sides are thicknesses, not positions, so they are divided by the scale with no screen
    // origin involved.
    return {RoundHalfEven(device.left / scale), RoundHalfEven(device.top / scale),
            RoundHalfEven(device.right / scale), RoundHalfEven(device.bottom / scale)};
}

std::size_t ScreenHolding(const Bounds& bounds, const std::vector<Bounds>& screens,
                          std::size_t fallback) {
    std::size_t best = fallback;
    // Starting from the fallback's own share and replacing it only for a larger one lets the
    // fallback win ties; between other screens the earlier wins. A fallback outside the list
    // starts at 0 and is returned if nothing overlaps.
    long long bestOverlap = fallback < screens.size() ? Overlap(bounds, screens[fallback]) : 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (const long long overlap = Overlap(bounds, screens[i]); overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    }
    return best;
}

// Worked in the device pixels of the screen that will hold the window, measured from its work
// area's corner, so that the rules' clamps see that screen alone; design values are scaled to
// the primary screen by the ratios, and to device pixels by the screen's scale.
StartPlace PlaceAtStart(const StartSettings& settings, const Desktop& desktop,
                        std::optional<Size> primaryMaximized) {
    const Screen& primary = desktop.screens[desktop.primary];
    const Bounds& primaryArea = primary.available;
    // These ratios use the primary screen even if the window lands on another. Without a told
    // size, the device frame is first brought to logical pixels to match the work area.
    const Ratios ratios =
        RatiosFor(primaryMaximized.value_or(MaximizedSize({primaryArea.width, primaryArea.height},
                                                          ToLogical(desktop.frame, primary.scale))),
                  settings.designScreen);

    const Bounds& stored = settings.stored;
    const SavedBounds& saved = settings.saved;
    std::size_t held = desktop.primary;
    // Both coordinates are needed to tell the screen; with one missing, or with a maximised start,
    // the window stays on the primary.
    if (!settings.startsMaximized && saved.left && saved.top) {
        std::vector<Bounds> deviceScreens;
        for (const Screen& screen : desktop.screens) {
            // An unusable screen keeps its slot, with a default box, so that positions in this
            // list still index desktop.screens.
            deviceScreens.push_back(IsUsable(screen) ? ToDevice(screen.geometry, screen)
                                                     : Bounds{});
        }
        const bool usable = saved.width && saved.height &&
                            stored.width >= kSmallestUsableSize.width &&
                            stored.height >= kSmallestUsableSize.height;
        // If either size is missing or too small, the smallest usable size stands in for both, so
        // the stored corner mostly decides the screen.
        const Bounds probe{stored.left, stored.top,
                           usable ? stored.width : kSmallestUsableSize.width,
                           usable ? stored.height : kSmallestUsableSize.height};
        held = ScreenHolding(probe, deviceScreens, desktop.primary);
    }
    const Screen& screen = desktop.screens[held];
    const Bounds area = ToDevice(screen.available, screen);

    // The told size describes the primary only; for another screen it is worked out from that
    // screen's work area and the frame, both in device pixels.
    const Size maximized = held == desktop.primary && primaryMaximized
                               ? *primaryMaximized
                               : MaximizedSize({area.width, area.height}, desktop.frame);
    Placement local{settings.design, saved, settings.startsMaximized, settings.designScreen,
                    maximized};
    // The stored sizes go in first so that they can be judged; where one is absent or rejected the
    // design size replaces it below, and StartBounds scales it since its flag is off.
    local.design.width = stored.width;
    local.design.height = stored.height;
    MendStoredSize(local.design.width, local.saved.width,
                   RoundHalfEven(kSmallestUsableSize.width * screen.scale), area.width);
    // The limit is in logical pixels and the stored size in device pixels, so it is scaled first:
    // 75 at a scale of 2 rejects heights below 150.
    MendStoredSize(local.design.height, local.saved.height,
                   RoundHalfEven(kSmallestUsableSize.height * screen.scale), area.height);
    if (!local.saved.width) {
        local.design.width = settings.design.width;
    }
    if (!local.saved.height) {
        local.design.height = settings.design.height;
    }
    if (saved.left) {
        // StartBounds clamps from 0, so a stored position is measured from the work area: 2000 on
        // an area starting at 1920 becomes 80, and Shifted adds the 1920 back.
        local.design.left = Offset(stored.left, area.left);
    }
    if (saved.top) {
        local.design.top = Offset(stored.top, area.top);
    }
    // Used only for values not stored. A ratio of 1.5 on a screen of scale 2 makes 3 device pixels
    // of each design pixel.
    const Ratios toDevice{ratios.rx * screen.scale, ratios.ry * screen.scale,
                          ratios.rs * screen.scale};
    const Bounds outer = Shifted(StartBounds(local, toDevice), area.left, area.top);

    const Frame& f = desktop.frame;
    // The frame comes off while everything is in device pixels: left 100 and width 816 with side
    // frames of 8 give a client at 108, 800 wide.
    const Bounds client{outer.left + f.left, outer.top + f.top, outer.width - f.left - f.right,
                        outer.height - f.top - f.bottom};
    // The ratios go back without the screen's scale, which the client area has already lost.
    return {held, ToLogical(client, screen), ratios};
}

Bounds BoundsToStore(const Bounds& client, const Screen& screen, const Frame& frame) {
    // To device pixels first, because the frame is in them; adding it to logical pixels would mix
    // units on a scaled screen.
    const Bounds device = ToDevice(client, screen);
    return {device.left - frame.left, device.top - frame.top,
            device.width + frame.left + frame.right, device.height + frame.top + frame.bottom};
}

} // namespace timer::elastic
