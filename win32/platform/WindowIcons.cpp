/*
 * Loads the program's icon in its big and small sizes, for a window class or for one window. A
 * window without icons of its own keeps showing the class's while its scaling matches theirs.
 */
#include "WindowIcons.h"

#include "Dpi.h"
#include "ProgramIcon.h"

#include <initializer_list>

namespace timer {
namespace {

HICON ProgramIconOfSize(int width, int height) {
    return static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr),
                                           MAKEINTRESOURCEA(TIMER_PROGRAM_ICON), IMAGE_ICON, width,
                                           height, LR_DEFAULTCOLOR));
}

// The window keeps showing the previous icon until it has the new one.
void Replace(HWND window, WPARAM which, HICON& slot, HICON icon) {
    // A failed load leaves both the shown icon and the slot as they were.
    if (icon == nullptr) {
        return;
    }
    ::SendMessageA(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    // Loaded without LR_SHARED, so the slot owns its icon and must destroy it.
    if (slot != nullptr) {
        ::DestroyIcon(slot);
    }
    slot = icon;
}

// Fixed at the first call, so TakeAt compares with the value GiveClass used.
int ClassIconsDpi() {
    static const int dpi = SystemDpi();
    return dpi;
}

} // namespace

void TWindowIcons::GiveClass(WNDCLASSEXA& windowClass) {
    const int dpi = ClassIconsDpi();
    windowClass.hIcon =
        ProgramIconOfSize(SystemMetricAt(SM_CXICON, dpi), SystemMetricAt(SM_CYICON, dpi));
    windowClass.hIconSm =
        ProgramIconOfSize(SystemMetricAt(SM_CXSMICON, dpi), SystemMetricAt(SM_CYSMICON, dpi));
}

TWindowIcons::~TWindowIcons() {
    for (const HICON icon : {big_, small_}) {
        if (icon != nullptr) {
            ::DestroyIcon(icon);
        }
    }
}

void TWindowIcons::TakeAt(HWND window, int dpi) {
    // With an icon of its own, the window needs a new one even back at the class's scaling.
    if (big_ == nullptr && small_ == nullptr && dpi == ClassIconsDpi()) {
        return;
    }
    Replace(window, ICON_BIG, big_,
            ProgramIconOfSize(SystemMetricAt(SM_CXICON, dpi), SystemMetricAt(SM_CYICON, dpi)));
    Replace(window, ICON_SMALL, small_,
            ProgramIconOfSize(SystemMetricAt(SM_CXSMICON, dpi), SystemMetricAt(SM_CYSMICON, dpi)));
}

} // namespace timer
