#pragma once

#include "Color.h"

#include <cstdint>
#include <string>

namespace timer {

struct DisplayColors {
    Rgb background;
    Rgb font;
    friend bool operator==(const DisplayColors&, const DisplayColors&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kLime{0, 255, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kMaroon{128, 0, 0};

// A format index is a row of the format list ("ssss", "__s", "mm:ss", "__m__s",
// "hh:mm:ss", "__h__m__s"), or -1 for none.
inline constexpr int kFormatCount = 6;
inline constexpr int kNoFormat = -1;

// The display text for a number of seconds; an index outside 0..4 gives "__h__m__s".
std::string FormatTime(std::uint32_t seconds, int formatIndex);

// Lime on black above ten seconds; then black on red (even) or maroon (odd).
DisplayColors ColorsFor(std::uint32_t seconds);

} // namespace timer
