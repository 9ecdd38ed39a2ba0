#pragma once

#include <windows.h>

namespace timer {

// The pixels per inch of the monitor that shows the window, as the system gives them to this
// program: the monitor's own for a program aware of each monitor's scaling, the system's for
// one aware of that alone, 96 for one that is not (Windows then stretches its window).
// Found through the newest call the system has (Windows 10 1607, 8.1, then any).
int WindowDpi(HWND window);

// The frame round the client area of a window of these styles, at the given pixels per inch:
// left and top as distances, right and bottom too.
RECT FrameAt(DWORD style, DWORD extendedStyle, int dpi);

// The system's own pixels per inch: those of the primary monitor when the user signed in.
int SystemDpi();

// A size the system gives in its metrics (an icon's, say) as it is at the given pixels per inch.
int SystemMetricAt(int index, int dpi);

} // namespace timer
