/*
 * Tests where the timer's window opens and what is stored of its bounds. Stored bounds are outer
 * ones, frame included, in device pixels; PlaceAtStart picks a screen, takes the stored numbers or
 * scales the design's, fits them into that screen's maximised area and gives back the client area
 * in logical pixels. BoundsToStore goes the other way, so the two have to undo each other for a
 * window to come back where it was. The remaining tests cover the helpers for frames, scales and
 * the choice of screen.
 */
#include "StartPlacement.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>

namespace timer::elastic {
namespace {

// What a first run scales against: with a maximised area 1026 wide, the design's left of 192 is
// multiplied by 1026/1032.
const Size kDesignScreen{1032, 746};
const Bounds kDesignWindow{192, 109, 233, 160};
// Left, top, right and bottom. An outer width is thus 2 more than the client's, and an outer
// height 25 more.
const Frame kOpenbox{1, 20, 1, 5};
const SavedBounds kAllSaved{true, true, true, true};

// Makes a screen without panels: the work area is the whole geometry, at scale 1.
Screen Plain(Bounds geometry) {
    return {geometry, geometry, 1};
}

// 1024 x 768 under openbox: the maximised window is 1026 x 778.
const Desktop kOneScreen{{Plain({0, 0, 1024, 768})}, 0, kOpenbox};
const Desktop kSmallScreen{{Plain({0, 0, 640, 480})}, 0, kOpenbox};
const Desktop kNoFrame{{Plain({0, 0, 1024, 768})}, 0, {}};
// The panel takes the top 30 rows, so the work area starts at 30 and is 768 - 30 = 738 high.
const Desktop kTopPanel{{{{0, 0, 1024, 768}, {0, 30, 1024, 738}, 1}}, 0, kOpenbox};
// Two 1280 x 800 monitors side by side, the left one primary or the right one.
const Desktop kTwoMonitors{{Plain({0, 0, 1280, 800}), Plain({1280, 0, 1280, 800})}, 0, kOpenbox};
// The number after the screens is the index of the primary, here the right-hand one, whose corner
// is not at 0.
const Desktop kLeftOfPrimary{{Plain({0, 0, 1280, 800}), Plain({1280, 0, 1280, 800})}, 1, kOpenbox};
// The right-hand monitor switched off: the window system still lists it, its work area empty.
const Desktop kRightOff{
    {Plain({0, 0, 1280, 800}), {{1280, 0, 1280, 800}, {1280, 0, 0, 0}, 1}}, 0, kOpenbox};
// The right-hand monitor at twice the scale: 1280 x 800 device pixels, 640 x 400 logical.
const Desktop kRightDoubled{
    {Plain({0, 0, 1280, 800}), {{1280, 0, 640, 400}, {1280, 0, 640, 400}, 2}}, 0, kOpenbox};

struct Start {
    const char* name;
    // A reference, so rows have to name the constants above: a desktop built inside the table
    // would be gone before the test ran.
    const Desktop& desktop;
    // Outer bounds in device pixels. A number whose flag in saved is off is ignored and the scaled
    // design number is used, as with the left of 1500 in the row that stores only a size.
    Bounds stored;
    SavedBounds saved;
    bool startsMaximized;
    std::size_t screen;
    // The area inside the frame, in logical pixels.
    Bounds client;
};

void PrintTo(const Start& s, std::ostream* os) {
    *os << s.name;
}

// The design's numbers are scaled and rounded before the frame comes off: 231.6 becomes 232, and
// 232 - 2 = 230. A stored size of 1 x 1 gives way to the scaled design size, while 100 x 75 is
// kept. A size too big for the work area shrinks to it and is then centred in the slightly larger
// maximised area: a height of 100000 becomes 768, the outer top (778 - 768) / 2 = 5, and the
// frame's 20 makes the client's top 25.
class TheWindowStarts : public testing::TestWithParam<Start> {};

// With several screens the edge test is made from the chosen screen's corner: a left of 2400 is
// 1120 into the second one, and 1120 + 232 passes 1282, so the client's left is 1280 + 525 + 1 =
// 1806. A window on no usable screen goes to the primary with its size kept; its left of 5000 or
// 1500 passes the edge there too, so it is centred at 525 + 1 = 526.
TEST_P(TheWindowStarts, OnItsScreenInsideItsMaximisedArea) {
    const Start& s = GetParam();
    const StartSettings settings{kDesignWindow, s.stored, s.saved, s.startsMaximized,
                                 kDesignScreen};
    // On the doubled screen the frame comes off before the scale does: a stored left of 1519 plus
    // the frame's 1 is 1520, which is 240 device pixels from the corner at 1280 and so 120 logical
    // ones, giving 1400. The width goes the same way, (464 - 2) / 2 = 231.
    const StartPlace place = PlaceAtStart(settings, s.desktop);
    EXPECT_EQ(place.screen, s.screen);
    EXPECT_EQ(place.client, s.client);
}

// Expected client areas are the outer bounds less openbox's frame (1, 20, 1, 5).
INSTANTIATE_TEST_SUITE_P(
    OneScreen, TheWindowStarts,
    testing::Values(
        // 192 x 1026/1032 = 190.9, 109 x 778/746 = 113.7, 233 -> 231.6, 160 -> 166.9.
        Start{"first run", kOneScreen, kDesignWindow, {}, false, 0, {192, 134, 230, 142}},
        Start{"first run with no frame told",
              kNoFrame,
              kDesignWindow,
              {},
              false,
              0,
              {191, 112, 231, 165}},
        Start{"stored bounds as they were",
              kOneScreen,
              {140, 90, 232, 167},
              kAllSaved,
              false,
              0,
              {141, 110, 230, 142}},
        Start{"a zero width counts as not stored",
              kOneScreen,
              {140, 90, 0, 200},
              kAllSaved,
              false,
              0,
              {141, 110, 230, 175}},
        Start{"a negative width counts as not stored",
              kOneScreen,
              {140, 90, -5, 200},
              kAllSaved,
              false,
              0,
              {141, 110, 230, 175}},
        Start{"a 1x1 size counts as not stored",
              kOneScreen,
              {140, 90, 1, 1},
              kAllSaved,
              false,
              0,
              {141, 110, 230, 142}},
        Start{"the smallest usable size is kept",
              kOneScreen,
              {140, 90, 100, 75},
              kAllSaved,
              false,
              0,
              {141, 110, 98, 50}},
        Start{"a height of 100000 shrinks to the work area and is centred",
              kOneScreen,
              {140, 90, 300, 100000},
              kAllSaved,
              false,
              0,
              {141, 25, 298, 743}},
        // The maximised area is 642 x 490.
        Start{"bounds from a bigger screen shrink to fit and are centred",
              kSmallScreen,
              {300, 200, 1278, 775},
              kAllSaved,
              false,
              0,
              {2, 25, 638, 455}},
        Start{
            "first run on 640x480", kSmallScreen, kDesignWindow, {}, false, 0, {120, 92, 143, 80}},
        Start{"maximised start ignores the stored bounds",
              kOneScreen,
              {140, 90, 300, 200},
              kAllSaved,
              true,
              0,
              {1, 20, 1024, 753}},
        Start{"first run below a top panel",
              kTopPanel,
              kDesignWindow,
              {},
              false,
              0,
              {192, 159, 230, 135}},
        Start{"a negative top stays below the panel",
              kTopPanel,
              {140, -10, 232, 167},
              kAllSaved,
              false,
              0,
              {141, 50, 230, 142}},
        // (1026 - 232) / 2 = 397: the sum that tests the right edge must not wrap round.
        Start{"a left at the largest integer is centred",
              kOneScreen,
              {INT_MAX, 90, 232, 167},
              kAllSaved,
              false,
              0,
              {398, 110, 230, 142}},
        Start{"a top at the smallest integer becomes 0",
              kTopPanel,
              {140, INT_MIN, 232, 167},
              kAllSaved,
              false,
              0,
              {141, 50, 230, 142}},
        // 30 + (748 - 167) / 2 = 320 for the frame's top.
        Start{"a top at the largest integer below a panel is centred",
              kTopPanel,
              {140, INT_MAX, 232, 167},
              kAllSaved,
              false,
              0,
              {141, 340, 230, 142}}),
    [](const auto& info) { return RowLabel(info.param.name); });

// Each monitor's maximised area is 1282 x 810: 192 x 1282/1032 = 238.5, 109 x 810/746 = 118.4,
// 233 -> 289.4, 160 -> 173.7.
INSTANTIATE_TEST_SUITE_P(
    SeveralMonitors, TheWindowStarts,
    testing::Values(Start{"first run opens on the primary",
                          kTwoMonitors,
                          kDesignWindow,
                          {},
                          false,
                          0,
                          {240, 138, 287, 149}},
                    Start{"closed on the right-hand monitor comes back there",
                          kTwoMonitors,
                          {1500, 100, 232, 167},
                          kAllSaved,
                          false,
                          1,
                          {1501, 120, 230, 142}},
                    Start{"reaching past the right monitor's edge is centred on it",
                          kTwoMonitors,
                          {2400, 100, 232, 167},
                          kAllSaved,
                          false,
                          1,
                          {1806, 120, 230, 142}},
                    Start{"on no screen falls back to the primary",
                          kTwoMonitors,
                          {5000, 100, 232, 167},
                          kAllSaved,
                          false,
                          0,
                          {526, 120, 230, 142}},
                    Start{"closed on a monitor now switched off falls back to the primary",
                          kRightOff,
                          {1500, 100, 232, 167},
                          kAllSaved,
                          false,
                          0,
                          {526, 120, 230, 142}},
                    Start{"with only a size stored the primary holds it",
                          kTwoMonitors,
                          {1500, 109, 232, 167},
                          {false, false, true, true},
                          false,
                          0,
                          {240, 138, 230, 142}},
                    Start{"a first run opens on a primary right of another monitor",
                          kLeftOfPrimary,
                          kDesignWindow,
                          {},
                          false,
                          1,
                          {1520, 138, 287, 149}},
                    Start{"closed on the monitor left of the primary comes back there",
                          kLeftOfPrimary,
                          {100, 100, 232, 167},
                          kAllSaved,
                          false,
                          0,
                          {101, 120, 230, 142}},
                    // Measured from the primary's corner, the smallest left is still the
                    // smallest: it must not wrap round to the far right.
                    Start{"a left at the smallest integer falls back to the primary's edge",
                          kLeftOfPrimary,
                          {INT_MIN, 100, 232, 167},
                          kAllSaved,
                          false,
                          1,
                          {1281, 120, 230, 142}},
                    Start{"closed on the doubled monitor keeps its physical size",
                          kRightDoubled,
                          {1519, 180, 464, 345},
                          kAllSaved,
                          false,
                          1,
                          {1400, 100, 231, 160}},
                    // 150 x 100 device pixels are 75 x 50 logical: the design size applies, 289.4 x
                    // 173.7 logical or 578.9 x 347.5 device, less the frame and back to logical.
                    Start{"too small in the doubled monitor's own pixels",
                          kRightDoubled,
                          {1519, 180, 150, 100},
                          kAllSaved,
                          false,
                          1,
                          {1400, 100, 288, 161}}),
    [](const auto& info) { return RowLabel(info.param.name); });

const Screen kLeft = Plain({0, 0, 1280, 800});
// The same screen as the second one of kRightDoubled. The round trip below stores with this one
// and places on that desktop, so the two have to agree.
const Screen kDoubledRight{{1280, 0, 640, 400}, {1280, 0, 640, 400}, 2};

TEST(BoundsToStore, AreTheOuterBoundsInTheDevicePixelsOfTheWindowsScreen) {
    // At scale 1 just the frame is added: 141 - 1, 110 - 20, 230 + 2 and 142 + 25.
    EXPECT_EQ(BoundsToStore({141, 110, 230, 142}, kLeft, kOpenbox), (Bounds{140, 90, 232, 167}));
    // The client is scaled first and the frame added after: the top is 100 * 2 - 20 = 180 and the
    // height 160 * 2 + 25 = 345.
    EXPECT_EQ(BoundsToStore({1400, 100, 231, 160}, kDoubledRight, kOpenbox),
              (Bounds{1519, 180, 464, 345}));
    // The frame is told in device pixels already: it is not scaled.
    EXPECT_EQ(BoundsToStore({1400, 100, 231, 160}, kDoubledRight, {}),
              (Bounds{1520, 200, 462, 320}));
}

TEST(BoundsToStore, GiveTheSameWindowBackOnTheNextStart) {
    // Whole logical numbers double to whole device ones, so halving them again loses nothing. The
    // left of 1333 is 53 from the corner, is stored as 1280 + 106 - 1 = 1385 and comes back as
    // 1333.
    for (const Bounds client : {Bounds{1400, 100, 231, 160}, Bounds{1333, 57, 300, 211}}) {
        const Bounds stored = BoundsToStore(client, kDoubledRight, kOpenbox);
        const StartSettings settings{kDesignWindow, stored, kAllSaved, false, kDesignScreen};
        EXPECT_EQ(PlaceAtStart(settings, kRightDoubled).client, client);
    }
}

// A reading with a negative side is refused, whichever side it is. Top and bottom count together
// against a quarter of the screen's height: 190 + 2 = 192 is exactly a quarter of 768 and passes,
// 193 does not. Across, 170 + 170 = 340 of 1024 is refused.
TEST(IsPlausibleFrame, RejectsReadingsNoFrameCouldGive) {
    struct Case {
        const char* name;
        Frame frame;
        bool plausible;
    };
    for (const Case& c : {Case{"openbox's frame", kOpenbox, true}, Case{"no decorations", {}, true},
                          Case{"the momentary 1x1 frame", {0, 0, -230, -164}, false},
                          Case{"a cardinal read as negative", {-1, 20, 1, 5}, false},
                          Case{"sides taking a third of the width", {170, 20, 170, 5}, false},
                          Case{"a title bar a quarter of the height", {0, 190, 0, 2}, true},
                          Case{"a title bar past a quarter", {0, 190, 0, 3}, false}}) {
        EXPECT_EQ(IsPlausibleFrame(c.frame, {1024, 768}), c.plausible) << c.name;
    }
}

TEST(ToDevice, ScalesFromTheScreensCorner) {
    const Screen doubled{{1280, 0, 640, 400}, {1280, 0, 640, 400}, 2};
    // The distance from the screen's corner is scaled, not the corner itself: 1280 + (1400 - 1280)
    // * 2 = 1520. Width and height are simply multiplied.
    EXPECT_EQ(ToDevice({1400, 100, 231, 160}, doubled), (Bounds{1520, 200, 462, 320}));
    EXPECT_EQ(ToLogical(Bounds{1520, 200, 462, 320}, doubled), (Bounds{1400, 100, 231, 160}));
    // 151.5, 16.5, 4.5 and 7.5: exact halves go to the even neighbour.
    const Screen threeHalves{{0, 0, 800, 600}, {0, 0, 800, 600}, 1.5};
    EXPECT_EQ(ToDevice({101, 11, 3, 5}, threeHalves), (Bounds{152, 16, 4, 8}));
    // A frame has thicknesses but no place, so the scale alone is enough. Halves go to even here
    // too: 0.5 becomes 0, so a border of one device pixel vanishes at scale 2, and 2.5 becomes 2.
    EXPECT_EQ(ToLogical(Frame{1, 20, 1, 5}, 2), (Frame{0, 10, 0, 2}));
}

// The work area decides, not the geometry: a 1280 x 800 screen with an empty work area does not
// count. The limit is 100 x 75 and includes its edge, so a work area 99 wide fails and one of
// exactly 100 x 75 passes. When the primary fails, another screen that passes takes its place.
TEST(UsablePrimary, IsTheFirstScreenWhoseWorkAreaHoldsTheSmallestWindow) {
    const Screen on = Plain({0, 0, 1280, 800});
    const Screen off{{1280, 0, 0, 0}, {1280, 0, 0, 0}, 1};
    struct Case {
        const char* name;
        Desktop desktop;
        // Empty when no screen can hold the window, which a plain index could not tell apart from
        // screen 0.
        std::optional<std::size_t> primary;
    };
    for (const Case& c : {
             Case{"the primary on", {{on, off}, 0, {}}, 0},
             Case{"every monitor off: one empty screen", {{off}, 0, {}}, std::nullopt},
             Case{"no screen listed at all", {{}, 0, {}}, std::nullopt},
             Case{"the primary off, another on", {{off, on}, 0, {}}, 1},
             Case{"a screen whose work area is empty",
                  {{{{0, 0, 1280, 800}, {}, 1}}, 0, {}},
                  std::nullopt},
             Case{"a work area a pixel narrower than the smallest window",
                  {{{{0, 0, 1280, 800}, {0, 0, 99, 800}, 1}}, 0, {}},
                  std::nullopt},
             Case{"a work area just holding the smallest window",
                  {{{{0, 0, 1280, 800}, {0, 0, 100, 75}, 1}}, 0, {}},
                  0},
         }) {
        EXPECT_EQ(UsablePrimary(c.desktop), c.primary) << c.name;
    }
}

// A window 100 wide at 1200 has 80 columns on the first screen and 20 on the second, at 1250 it
// has 30 and 70. At 1230 the shares are equal and the answer is 0, which is here both the first
// screen and the fallback.
TEST(ScreenHolding, IsTheOneSharingTheMostArea) {
    const std::vector<Bounds> screens{{0, 0, 1280, 800}, {1280, 0, 1280, 800}};
    struct Case {
        const char* name;
        Bounds bounds;
        std::size_t screen;
    };
    for (const Case& c : {Case{"inside the second", {1500, 100, 200, 100}, 1},
                          Case{"mostly on the first", {1200, 100, 100, 100}, 0},
                          Case{"mostly on the second", {1250, 100, 100, 100}, 1},
                          Case{"on neither", {3000, 100, 100, 100}, 0},
                          Case{"half on each", {1230, 100, 100, 100}, 0}}) {
        EXPECT_EQ(ScreenHolding(c.bounds, screens, 0), c.screen) << c.name;
    }
    // The last argument is the answer for bounds that touch no screen. Asking again with 1 tells
    // this fallback apart from simply taking the first screen.
    EXPECT_EQ(ScreenHolding({3000, 100, 100, 100}, screens, 1), 1U);
}

} // namespace
} // namespace timer::elastic
