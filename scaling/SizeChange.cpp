#include "SizeChange.h"

namespace timer::elastic {

// A maximise or restore may arrive in the middle of a drag (a double click on the title bar,
// a keyboard shortcut): the new size is final at once.
LayoutAction LayoutFor(const SizeChange& change, bool laidOutMaximized) {
    if (change.minimized) {
        return LayoutAction::None;
    }
    if (change.fromMinimized) {
        return LayoutAction::Now;
    }
    if (change.maximized != laidOutMaximized) {
        return LayoutAction::NowHidden;
    }
    if (change.sameSize) {
        return LayoutAction::None;
    }
    return change.inDrag ? LayoutAction::AfterDrag : LayoutAction::Now;
}

} // namespace timer::elastic
