#pragma once

namespace timer {

// The control characters an edit control's key-press event gives for the editing keys, as
// both front ends' edit controls pass them and the time editor's key rule reads them.
inline constexpr char kBackspaceKey = 8;
inline constexpr char kEnterKey = 13;
inline constexpr char kEscapeKey = 27;

} // namespace timer
