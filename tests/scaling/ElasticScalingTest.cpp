/*
 * Tests the arithmetic that fits the timer's window and controls to the display. RatiosFor
 * compares the maximised area with the design screen; StartBounds uses the ratios to place the
 * window, and RecordLayout uses them to fix a record of control places, client size and fonts.
 * Relayout then works out each later size from that unchanged record, so rounding does not add up
 * from one resize to the next. Places and fonts round by different rules, and the expected numbers
 * pin those down.
 */
#include "ElasticScaling.h"
#include "FontSize.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace timer::elastic {
namespace {

// The ratios are taken against this size: a maximised area of 2064 x 1492 gives 2 both ways.
const Size kDesignScreen{1032, 746};
const Bounds kDesignWindow{192, 109, 233, 160};
// The timer's controls at design size: display, three buttons, format list, editor.
const DesignLayout kTimerDesign{{{8, 40, 209, 49},
                                 {8, 8, 65, 25},
                                 {152, 8, 65, 25},
                                 {152, 96, 65, 25},
                                 {8, 104, 121, 22},
                                 {24, 72, 121, 22}},
                                {225, 133},
                                8,
                                {30}};

// Half down means toward minus infinity, not toward zero: -0.5 gives -1, while half to even gives
// 0. The halves are exact in binary, so the ties are real ones.
TEST(Rounding, ExactHalvesGoToEvenOrDown) {
    struct Case {
        double value;
        int halfEven;
        int halfDown;
    };
    for (const Case c :
         {Case{0.5, 0, 0}, Case{1.5, 2, 1}, Case{2.5, 2, 2}, Case{97.5, 98, 97}, Case{9.5, 10, 9},
          Case{2.4999, 2, 2}, Case{2.5001, 3, 3}, Case{-0.5, 0, -1}, Case{7.0, 7, 7}}) {
        EXPECT_EQ(RoundHalfEven(c.value), c.halfEven) << c.value;
        EXPECT_EQ(RoundHalfDown(c.value), c.halfDown) << c.value;
    }
}

struct Start {
    const char* name;
    Size maximized;
    Bounds design;
    // One flag each for left, top, width and height; a set flag means that number in design came
    // from the store and is not scaled.
    SavedBounds saved;
    bool startsMaximized;
    Bounds expected;
};

void PrintTo(const Start& s, std::ostream* os) {
    *os << s.name;
}

class StartBoundsAre : public testing::TestWithParam<Start> {};

TEST_P(StartBoundsAre, AsTheRulesPlaceThem) {
    const Start& s = GetParam();
    const Placement placement{s.design, s.saved, s.startsMaximized, kDesignScreen, s.maximized};
    EXPECT_EQ(StartBounds(placement, RatiosFor(s.maximized, kDesignScreen)), s.expected);
}

const SavedBounds kAllSaved{true, true, true, true};

// At 1.5 times the reference, 1, 65 and 25 become 1.5, 97.5 and 37.5, which round to 2, 98 and 38.
// A window whose far edge passes the maximised area is centred on that axis: 900 + 300 exceeds
// 1032, so left is (1032 - 300) / 2 = 366, and (746 - 201) / 2 = 272.5 makes top 272. Centring a
// width of 1500 would give -234, so the floor of 0 has to hold after centring as well.
INSTANTIATE_TEST_SUITE_P(
    Displays, StartBoundsAre,
    testing::Values(
        Start{"reference display", {1032, 746}, kDesignWindow, {}, false, {192, 109, 233, 160}},
        Start{"twice the reference", {2064, 1492}, kDesignWindow, {}, false, {384, 218, 466, 320}},
        Start{"halves round to even", {1548, 1119}, {1, 1, 65, 25}, {}, false, {2, 2, 98, 38}},
        Start{"saved bounds unscaled",
              {2064, 1492},
              {700, 500, 300, 200},
              kAllSaved,
              false,
              {700, 500, 300, 200}},
        Start{"only saved values unscaled",
              {2064, 1492},
              {700, 109, 300, 160},
              {true, false, true, false},
              false,
              {700, 218, 300, 320}},
        Start{"past the maximised area centred",
              {1032, 746},
              {900, 700, 300, 201},
              kAllSaved,
              false,
              {366, 272, 300, 201}},
        Start{"centring truncates toward zero",
              {1032, 746},
              {1000, 0, 301, 100},
              kAllSaved,
              false,
              {365, 0, 301, 100}},
        Start{"negative left and top become 0",
              {1032, 746},
              {-40, -7, 300, 200},
              kAllSaved,
              false,
              {0, 0, 300, 200}},
        Start{"larger than the display at 0",
              {1032, 746},
              {10, 10, 1500, 900},
              kAllSaved,
              false,
              {0, 0, 1500, 900}},
        Start{"maximised start ignores saved bounds",
              {2064, 1492},
              {700, 500, 300, 200},
              kAllSaved,
              true,
              {0, 0, 2064, 1492}}),
    [](const auto& info) { return RowLabel(info.param.name); });

struct DesignFont {
    const char* name;
    int pixels;
    double pixelsPerInch;
    int points;
};

void PrintTo(const DesignFont& f, std::ostream* os) {
    *os << f.pixels << " px at " << f.pixelsPerInch << " ppi";
}

class DesignFontPointsAre : public testing::TestWithParam<DesignFont> {};

TEST_P(DesignFontPointsAre, ThePixelsAtTheScreensPixelsPerInchToTheNearestPoint) {
    EXPECT_EQ(PointsFromPixels(GetParam().pixels, GetParam().pixelsPerInch), GetParam().points);
}

// Points are pixels * 72 / pixels per inch: 11 at 96 gives 8.25 and so 8, 11 at 120 gives 6.6 and
// so 7. At 144 the ties show, 5.5 going up to 6 and 2.5 down to 2.
INSTANTIATE_TEST_SUITE_P(Screens, DesignFontPointsAre,
                         testing::Values(DesignFont{"window font at 96 ppi", 11, 96, 8},
                                         DesignFont{"digits at 96 ppi", 40, 96, 30},
                                         DesignFont{"window font at 120 ppi", 11, 120, 7},
                                         DesignFont{"digits at 120 ppi", 40, 120, 24},
                                         DesignFont{"window font at 144 ppi half to even above", 11,
                                                    144, 6},
                                         DesignFont{"half to even below", 5, 144, 2},
                                         DesignFont{"digits at 144 ppi", 40, 144, 20},
                                         DesignFont{"window font at 72 ppi", 11, 72, 11}),
                         [](const auto& info) { return RowLabel(info.param.name); });

TEST(RecordLayout, ScalesPlacesClientAndFontsByTheirOwnRules) {
    const RecordedLayout twice = RecordLayout(kTimerDesign, RatiosFor({2064, 1492}, kDesignScreen));
    EXPECT_EQ(twice.controls[0], (Bounds{16, 80, 418, 98}));
    EXPECT_EQ(twice.referenceClient, (Size{450, 266}));
    EXPECT_EQ(twice.windowFont, 16);
    EXPECT_EQ(twice.ownFonts, std::vector<int>{60});

    // rs = 1.1875: the window font 9.5 goes down to 9, the display's 35.625 is truncated.
    const Ratios odd{1.1875, 1.1875, 1.1875};
    // 1.1875 is 19/16 and exact in binary, so 8 * 1.1875 is a true half and tests the tie rule,
    // not a rounding error.
    const RecordedLayout recorded = RecordLayout(kTimerDesign, odd);
    EXPECT_EQ(recorded.windowFont, 9);
    EXPECT_EQ(recorded.ownFonts, std::vector<int>{35});
}

// Fonts scale by the outer size over the recorded client size, not client over client. Here that
// is 233/225 = 1.036 across and 160/133 = 1.203 down; the smaller turns 30 into 31.07 and 8 into
// 8.28, so the digits gain a point although no control moves.
TEST(Relayout, AtTheDesignSizeTheDigitsAreThirtyOnePoints) {
    const RecordedLayout recorded = RecordLayout(kTimerDesign, {});
    const Layout layout = Relayout(recorded, {225, 133}, {233, 160});
    EXPECT_EQ(layout.controls, kTimerDesign.controls);
    EXPECT_EQ(layout.windowFont, 8);
    EXPECT_EQ(layout.ownFonts, std::vector<int>{31});
}

TEST(Relayout, ScalesFromTheRecordAndFontsByTheSmallerFactor) {
    const RecordedLayout recorded = RecordLayout(kTimerDesign, {});
    // u = 2 and v = 200/133 for the places; the fonts follow the smaller factor, 227/133.
    const Layout layout = Relayout(recorded, {450, 200}, {458, 227});
    EXPECT_EQ(layout.controls[0], (Bounds{16, 60, 418, 74}));
    EXPECT_EQ(layout.controls[1], (Bounds{16, 12, 130, 38}));
    // 8 * 227 / 133 = 13.65 and 30 * 227 / 133 = 51.2.
    EXPECT_EQ(layout.windowFont, 14);
    EXPECT_EQ(layout.ownFonts, std::vector<int>{51});
}

TEST(Relayout, AnExactHalfFontGoesDown) {
    RecordedLayout recorded = RecordLayout(kTimerDesign, {});
    // Set by hand to get exact ties. The outer height of 1000 gives a factor of 10, which leaves
    // the width's 300/200 as the smaller one.
    recorded.ownFonts = {61};
    recorded.windowFont = 5;
    recorded.referenceClient = {200, 100};
    // f = 1.5 exactly: 61 * 1.5 = 91.5 goes down to 91; 5 * 1.5 = 7.5 goes to even 8.
    const Layout layout = Relayout(recorded, {300, 200}, {300, 1000});
    EXPECT_EQ(layout.ownFonts, std::vector<int>{91});
    EXPECT_EQ(layout.windowFont, 8);
}

TEST(Relayout, RepeatedSizesGiveTheSameLayoutWithoutDrift) {
    const RecordedLayout recorded =
        RecordLayout(kTimerDesign, RatiosFor({1366, 705}, kDesignScreen));
    const Layout first = Relayout(recorded, {301, 127}, {309, 154});
    for (const Size client : {Size{997, 455}, Size{123, 61}, Size{640, 333}}) {
        // The results are dropped: these calls could matter only if Relayout kept something from
        // one call to the next. The added 8 and 27 are the design window's outer size less its
        // client, 233 - 225 and 160 - 133.
        Relayout(recorded, client, {client.width + 8, client.height + 27});
    }
    const Layout again = Relayout(recorded, {301, 127}, {309, 154});
    EXPECT_EQ(again.controls, first.controls);
    EXPECT_EQ(again.ownFonts, first.ownFonts);
}

// Each side takes the larger of control and text while the corner stays put, so growth goes to the
// right and down.
TEST(GrowToFit, AShrunkenDisplayIsAtLeastAsLargeAsItsText) {
    EXPECT_EQ(GrowToFit({4, 20, 100, 24}, {156, 46}), (Bounds{4, 20, 156, 46}));
    EXPECT_EQ(GrowToFit({4, 20, 300, 60}, {156, 46}), (Bounds{4, 20, 300, 60}));
}

} // namespace
} // namespace timer::elastic
