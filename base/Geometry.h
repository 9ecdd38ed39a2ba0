#pragma once

// Sizes and rectangles in pixels, as every layer speaks of windows and controls.
namespace timer {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// One side of a window's bounds, as the settings keep them one by one.
enum class Bound { Left, Top, Width, Height };

// One of them with its value.
struct StartBound {
    Bound bound;
    int value;
    friend bool operator==(const StartBound&, const StartBound&) = default;
};

} // namespace timer
