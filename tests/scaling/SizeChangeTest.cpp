/*
 * Tests the rule that decides when the window's contents are laid out after a size change.
 * LayoutFor takes the facts of the change and whether the last layout was for a maximised window,
 * and answers not at all, now, now while hidden, or after the drag. Each table row is one such
 * question with its answer.
 */
#include "SizeChange.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace timer::elastic {
namespace {

struct Case {
    const char* name;
    SizeChange change;
    // Set against change.maximized: a difference means the window was maximised or restored since
    // its last layout.
    bool laidOutMaximized;
    LayoutAction expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ASizeChange : public testing::TestWithParam<Case> {};

TEST_P(ASizeChange, AsksTheLayoutForWhatTheUserWillSee) {
    const Case& c = GetParam();
    EXPECT_EQ(LayoutFor(c.change, c.laidOutMaximized), c.expected);
}

// The rows with several facts set fix which one wins. Minimising comes first, then the return from
// the task bar, then a switch to or from maximised, which beats both a drag and an unchanged size;
// an unchanged size in turn beats a drag. What remains is laid out after the drag or at once.
INSTANTIATE_TEST_SUITE_P(
    Rules, ASizeChange,
    testing::Values(
        Case{"minimised", {.minimized = true}, false, LayoutAction::None},
        Case{"minimised from maximised", {.minimized = true}, true, LayoutAction::None},
        Case{"back from the task bar", {.fromMinimized = true}, false, LayoutAction::Now},
        Case{"back from the task bar maximised",
             {.maximized = true, .fromMinimized = true},
             false,
             LayoutAction::Now},
        Case{"maximised", {.maximized = true}, false, LayoutAction::NowHidden},
        Case{"restored", {}, true, LayoutAction::NowHidden},
        Case{"maximised during a drag",
             {.maximized = true, .inDrag = true},
             false,
             LayoutAction::NowHidden},
        Case{"a step of a drag", {.inDrag = true}, false, LayoutAction::AfterDrag},
        Case{"set by a program", {}, false, LayoutAction::Now},
        Case{"told the size it was laid out at", {.sameSize = true}, false, LayoutAction::None},
        Case{"maximised at the size it was laid out at",
             {.maximized = true, .sameSize = true},
             false,
             LayoutAction::NowHidden},
        Case{"back from the task bar at the size it was laid out at",
             {.fromMinimized = true, .sameSize = true},
             false,
             LayoutAction::Now},
        Case{"a step of a drag back to the size it was laid out at",
             {.inDrag = true, .sameSize = true},
             false,
             LayoutAction::None},
        Case{"maximised again on another screen", {.maximized = true}, true, LayoutAction::Now}),
    [](const testing::TestParamInfo<Case>& info) { return RowLabel(info.param.name); });

} // namespace
} // namespace timer::elastic
