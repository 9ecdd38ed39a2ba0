/*
 * Answers questions of scale through calls that newer Windows versions export, with a fallback for
 * older ones. Each such call is looked up by name at first use and kept in a static pointer, where
 * null selects the older route. SystemDpi needs no lookup, and the fallbacks of WindowDpi and
 * SystemMetricAt rest on it.
 */
#include "Dpi.h"

#include "SystemFunction.h"

namespace timer {
namespace {

using GetDpiForWindowCall = UINT WINAPI(HWND);
using GetDpiForMonitorCall = HRESULT WINAPI(HMONITOR, int type, UINT* x, UINT* y);
using AdjustWindowRectExForDpiCall = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiCall = int WINAPI(int, UINT);

constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI

} // namespace

int SystemDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

int WindowDpi(HWND window) {
    static GetDpiForWindowCall* const forWindow =
        FindSystemFunction<GetDpiForWindowCall>("user32.dll", "GetDpiForWindow");
    // Looked up only when the window call is missing, so shcore.dll is not asked for on newer
    // systems.
    static GetDpiForMonitorCall* const forMonitor =
        forWindow != nullptr
            ? nullptr
            : FindSystemFunction<GetDpiForMonitorCall>("shcore.dll", "GetDpiForMonitor");
    int dpi = 0;
    if (forWindow != nullptr) {
        dpi = static_cast<int>(forWindow(window));
    } else if (UINT x = 0, y = 0;
               forMonitor != nullptr &&
               SUCCEEDED(forMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                    kEffectiveDpi, &x, &y))) {
        dpi = static_cast<int>(y);
    } else {
        dpi = SystemDpi();
    }
    // GetDpiForWindow gives 0 for an invalid window; callers divide and scale by this result, so
    // it becomes 96.
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

RECT FrameAt(DWORD style, DWORD extendedStyle, int dpi) {
    static AdjustWindowRectExForDpiCall* const adjustForDpi =
        FindSystemFunction<AdjustWindowRectExForDpiCall>("user32.dll", "AdjustWindowRectExForDpi");
    // Starting from an empty client area at the origin, the adjusted edges are the frame itself:
    // {-8, -31, 8, 8} is returned as {8, 31, 8, 8}. The FALSE passed below means no menu bar is
    // counted.
    RECT outer{0, 0, 0, 0};
    if (adjustForDpi != nullptr) {
        adjustForDpi(&outer, style, FALSE, extendedStyle, static_cast<UINT>(dpi));
    } else {
        ::AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
    }
    return {-outer.left, -outer.top, outer.right, outer.bottom};
}

// Before Windows 10 1607 the metrics are the system's, at its own pixels per inch.
int SystemMetricAt(int index, int dpi) {
    static GetSystemMetricsForDpiCall* const forDpi =
        FindSystemFunction<GetSystemMetricsForDpiCall>("user32.dll", "GetSystemMetricsForDpi");
    if (forDpi != nullptr) {
        return forDpi(index, static_cast<UINT>(dpi));
    }
    // MulDiv rounds to nearest: a metric of 32 on a 96 system, asked for at 144, gives 48.
    return ::MulDiv(::GetSystemMetrics(index), dpi, SystemDpi());
}

} // namespace timer
