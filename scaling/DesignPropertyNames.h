#pragma once

// The properties a form description adds to Qt's own for the scaling component: a font's
// character height in pixels (on the window or a control, instead of its size in points)
// and the height of a list's rows in pixels. Both front ends read them, the Qt one from the
// built form, the Win32 one from the records written at build time.
namespace timer::design {

inline constexpr char kFontPixelHeight[] = "fontPixelHeight";
inline constexpr char kItemHeight[] = "itemHeight";

} // namespace timer::design
