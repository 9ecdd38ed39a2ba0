#pragma once

#include <array>
#include <span>
#include <string_view>

namespace timer {

// A line of a usage text: what is written, and what it means.
struct UsageItem {
    std::string_view term;
    std::string_view meaning;
};

// One duration in each notation the editor takes: the command line's help and the window's
// usage hint show the same ones.
inline constexpr std::array kDurationExamples{
    UsageItem{"150", "150 seconds"},
    UsageItem{"2:30", "2 minutes 30 seconds"},
    UsageItem{"1:02:03", "1 hour 2 minutes 3 seconds"},
    UsageItem{"1h30m", "1 hour 30 minutes"},
    UsageItem{"90s", "90 seconds"},
    UsageItem{"2m30", "2 minutes 30 seconds"},
};

inline std::span<const UsageItem> DurationExamples() {
    return kDurationExamples;
}

} // namespace timer
