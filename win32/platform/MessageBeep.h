#pragma once

namespace timer {

// The system's alert sound for the given type (0: the default beep).
void MessageBeep(unsigned type);

} // namespace timer
