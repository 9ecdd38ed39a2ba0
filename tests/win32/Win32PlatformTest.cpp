#include "Actions.h"
#include "Application.h"
#include "Exceptions.h"
#include "FixedPeriodWakeup.h"
#include "TextBox.h"
#include "Timer.h"
#include "WaitableTimerWakeup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace timer {
namespace {

struct Keys {
    const char* text;
    std::optional<ShortCut> shortcut;
};

void PrintTo(const Keys& keys, std::ostream* out) {
    *out << '"' << keys.text << '"';
}

class ParseShortCutGives : public ::testing::TestWithParam<Keys> {};

TEST_P(ParseShortCutGives, TheAcceleratorKey) {
    EXPECT_EQ(ParseShortCut(GetParam().text), GetParam().shortcut);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseShortCutGives,
    ::testing::Values(Keys{"Ctrl+S", ShortCut{FVIRTKEY | FCONTROL, 'S'}},
                      Keys{"Ctrl+t", ShortCut{FVIRTKEY | FCONTROL, 'T'}},
                      Keys{"Alt+Shift+F5", ShortCut{FVIRTKEY | FALT | FSHIFT, VK_F5}},
                      Keys{"Ctrl+Return", ShortCut{FVIRTKEY | FCONTROL, VK_RETURN}},
                      Keys{"P", ShortCut{FVIRTKEY, 'P'}}, Keys{"", std::nullopt},
                      Keys{"Ctrl+", std::nullopt}, Keys{"Hyper+S", std::nullopt},
                      Keys{"Ctrl+F25", std::nullopt}));

// The real tick source in the real message loop, on short periods.
class Win32TimerTest : public ::testing::Test {
protected:
    static void OnPeriod(TTimer& tick, std::chrono::milliseconds period) {
        tick.SetWakeup(std::make_unique<testing::FixedPeriodWakeup>(
            std::make_unique<WaitableTimerWakeup>(), period));
    }

    Win32TimerTest() {
        application.SetErrorBoxHook([this](const std::string& caption, const std::string& text) {
            boxes.push_back(caption + ": " + text);
        });
    }

    // Handles messages and the timer until the condition holds or ten seconds pass.
    template <typename Condition> bool RunUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            application.ProcessMessages(20);
        }
        return true;
    }

    static double Since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

    TApplication application;
    std::vector<std::string> boxes;
};

TEST_F(Win32TimerTest, PauseThenStartWaitsAFullPeriodAndStartTwiceShiftsNothing) {
    TTimer tick;
    OnPeriod(tick, 200ms);
    double tickedAfter = -1;
    auto restarted = std::chrono::steady_clock::now();
    tick.OnTimer = [&](std::uint64_t) { tickedAfter = Since(restarted); };
    tick.SetEnabled(true);
    std::this_thread::sleep_for(120ms);
    tick.SetEnabled(false);
    restarted = std::chrono::steady_clock::now();
    tick.SetEnabled(true);
    application.ProcessMessages(50);
    tick.SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return tickedAfter >= 0; }));
    EXPECT_GE(tickedAfter, 199);
}

TEST_F(Win32TimerTest, AStalledLoopGetsEveryPeriodThatFellDueInOneCall) {
    TTimer tick;
    OnPeriod(tick, 50ms);
    std::vector<std::uint64_t> calls;
    double calledAfter = 0;
    const auto armed = std::chrono::steady_clock::now();
    tick.OnTimer = [&](std::uint64_t periods) {
        if (calls.empty()) {
            calledAfter = Since(armed);
        }
        calls.push_back(periods);
    };
    tick.SetEnabled(true);
    std::this_thread::sleep_for(180ms);
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }));
    // At least the three periods of the stall; at most those up to the call, however late
    // a busy machine lets the loop run.
    EXPECT_GE(calls.front(), 3u);
    EXPECT_LE(calls.front(), static_cast<std::uint64_t>(calledAfter / 50));
}

TEST_F(Win32TimerTest, DisablingDiscardsWhatFellDue) {
    TTimer tick;
    OnPeriod(tick, 30ms);
    int calls = 0;
    tick.OnTimer = [&](std::uint64_t) { ++calls; };
    tick.SetEnabled(true);
    std::this_thread::sleep_for(80ms);
    tick.SetEnabled(false);
    TTimer witness;
    OnPeriod(witness, 100ms);
    bool witnessTicked = false;
    witness.OnTimer = [&](std::uint64_t) { witnessTicked = true; };
    witness.SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return witnessTicked; }));
    EXPECT_EQ(calls, 0);
}

// A window's design enables its tick source as it is made and its defaults disable it before
// any message: the wait for the expiries is set up only when the timer is armed as the thread
// takes its messages, and a later enabling still gets its ticks.
TEST_F(Win32TimerTest, ATimerDisabledBeforeAnyMessageTicksOnceEnabledAgain) {
    TTimer tick;
    OnPeriod(tick, 30ms);
    int calls = 0;
    tick.OnTimer = [&](std::uint64_t) { ++calls; };
    tick.SetEnabled(true);
    tick.SetEnabled(false);
    application.ProcessMessages(50);
    tick.SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return calls >= 2; }));
}

TEST_F(Win32TimerTest, AnErrorInATickShowsTheBoxAndTheTicksGoOn) {
    TTimer tick;
    OnPeriod(tick, 20ms);
    int calls = 0;
    tick.OnTimer = [&](std::uint64_t) {
        if (++calls == 1) {
            throw EConvertError("'' is not a valid integer value");
        }
        if (calls == 2) {
            throw EAbort();
        }
    };
    tick.SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return calls >= 3; }));
    EXPECT_EQ(boxes, (std::vector<std::string>{application.Title() +
                                               ": '' is not a valid integer value."}));
    EXPECT_EQ(application.Title(), "win32_platform_tests");
}

// What the box shows, read while it is open.
struct ShownText {
    int lines;
    bool fixedPitch;
    int widestLine;
    int textWidth;
    bool horizontalScrollBar;
};

// Reads the box the thread shows once it is open, then closes it; runs from the box's own
// message loop, which dispatches a thread timer's calls. A box without an edit control (a
// message box) is closed unread.
std::optional<ShownText>& Seen() {
    static std::optional<ShownText> seen;
    return seen;
}

void CALLBACK ReadAndCloseTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM into) {
            if (::IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(into) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) {
        return;
    }
    ::KillTimer(nullptr, timer);
    const HWND text = ::FindWindowExW(box, nullptr, L"Edit", nullptr);
    if (text == nullptr) {
        ::PostMessageW(box, WM_CLOSE, 0, 0);
        return;
    }
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(text, WM_GETFONT, 0, 0));
    const HDC dc = ::GetDC(text);
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    int widest = 0;
    const int lines = static_cast<int>(::SendMessageW(text, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < lines; ++line) {
        wchar_t buffer[256] = {};
        buffer[0] = static_cast<wchar_t>(std::size(buffer));
        const auto length = static_cast<int>(
            ::SendMessageW(text, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer)));
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, buffer, length, &extent);
        widest = std::max<int>(widest, extent.cx);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(text, dc);
    RECT format{};
    ::SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // TMPF_FIXED_PITCH set means a variable pitch.
    Seen() = ShownText{lines, (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, widest,
                       format.right - format.left,
                       (::GetWindowLongW(text, GWL_STYLE) & WS_HSCROLL) != 0};
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The help, laid out for a terminal with its columns lined up with blanks, shown in a box:
// the columns stay lined up (a fixed-pitch font) and no line is wrapped again (each line of the
// text is one line of the box, and the longest fits in it).
TEST(Win32TextBoxTest, KeepsATerminalsLayout) {
    Seen().reset();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &ReadAndCloseTheBox);
    ShowTextBox(L"Usage: Timer.exe [DURATION]\n"
                L"Keys in the window:\n"
                L"  Ctrl+S          Start; also Alt+S, or S on a button\n"
                L"  Enter           after Set: applies the duration, the focus goes to Start\n"
                L"\n",
                L"Timer");
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(Seen());
    EXPECT_EQ(Seen()->lines, 4);
    EXPECT_TRUE(Seen()->fixedPitch);
    EXPECT_GE(Seen()->textWidth, Seen()->widestLine);
    EXPECT_FALSE(Seen()->horizontalScrollBar);
}

} // namespace
} // namespace timer
