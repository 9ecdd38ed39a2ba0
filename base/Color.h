#pragma once

#include <cstdint>

namespace timer {

// A colour as red, green and blue.
struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

} // namespace timer
