#pragma once

// What a change of the window's size asks of its layout. The same on every desktop; only how a
// front end learns that a drag on the window's edge has ended differs (Windows says so; on X11
// the mouse button is released, and where that cannot be seen a quiet spell stands for it).
namespace timer::elastic {

struct SizeChange {
    bool minimized = false;
    bool maximized = false;
    // Back from the task bar.
    bool fromMinimized = false;
    // A drag on the window's edge is under way.
    bool inDrag = false;
    // The size, client and outer, is the one last laid out: Windows tells a window its size when
    // it is first shown, at the size it was laid out at while hidden.
    bool sameSize = false;
};

enum class LayoutAction {
    // Nothing inside a minimised window is seen.
    None,
    Now,
    // At once, the controls hidden meanwhile: maximising or restoring jumps between sizes far
    // apart, and controls drawn at the old size for a moment would flash across the window.
    NowHidden,
    // Once the drag has ended, the controls hidden meanwhile, so that the window relayouts once
    // and not at every step of the drag.
    AfterDrag,
};

LayoutAction LayoutFor(const SizeChange& change, bool laidOutMaximized);

} // namespace timer::elastic
