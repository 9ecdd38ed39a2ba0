#include "AccessibleNames.h"
#include "Application.h"
#include "CountingBeeper.h"
#include "Exceptions.h"
#include "ExecutionState.h"
#include "FixedPeriodWakeup.h"
#include "ManualWakeup.h"
#include "RegistryStore.h"
#include "SavedSettings.h"
#include "TimerUnit.h"
#include "Topmost.h"
#include "WaitableTimerWakeup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace std::chrono_literals;

namespace timer {
namespace {

using testing::ManualWakeup;

constexpr const char* kKey = "SOFTWARE\\Quorvane\\Timer";

std::string TextOf(HWND control) {
    char text[256] = {};
    ::GetWindowTextA(control, text, sizeof text);
    return text;
}

bool Visible(HWND control) {
    return ::IsWindowVisible(control) != FALSE;
}

// The character height of the control's font, in pixels.
int FontPixelHeight(HWND control) {
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    return -font.lfHeight;
}

// The width of the icon the window shows in this place (ICON_BIG or ICON_SMALL): its own, else
// its class's.
int IconWidth(HWND window, WPARAM which) {
    auto icon = reinterpret_cast<HICON>(::SendMessageA(window, WM_GETICON, which, 0));
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(
            ::GetClassLongPtrA(window, which == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
    }
    ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) {
        return 0;
    }
    BITMAP bitmap{};
    ::GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// The dialog box this thread shows, if any.
HWND ThreadDialog() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM into) {
            char name[16] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string(name) == "#32770") {
                *reinterpret_cast<HWND*>(into) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The id of the system menu's item just above Close, and its caption.
std::pair<UINT, std::string> ItemAboveClose(HWND window) {
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    for (int i = 1; i < ::GetMenuItemCount(menu); ++i) {
        if (::GetMenuItemID(menu, i) == SC_CLOSE) {
            char caption[64] = {};
            ::GetMenuStringA(menu, static_cast<UINT>(i - 1), caption, sizeof caption,
                             MF_BYPOSITION);
            return {::GetMenuItemID(menu, i - 1), caption};
        }
    }
    return {0, ""};
}

// A menu this thread has open: the system's menu window is visible.
bool MenuOpen() {
    const HWND menu = ::FindWindowA("#32768", nullptr);
    return menu != nullptr && ::IsWindowVisible(menu) &&
           ::GetWindowThreadProcessId(menu, nullptr) == ::GetCurrentThreadId();
}

// The settings of a run that closed normally, and the values given, in the build's prefix.
void StoreSettings(const std::vector<std::pair<const char*, DWORD>>& integers,
                   const std::vector<std::pair<const char*, const char*>>& strings = {}) {
    HKEY key = nullptr;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr);
    ::RegSetValueExA(key, "resetTime", 0, REG_SZ, reinterpret_cast<const BYTE*>("5"), 2);
    for (const auto& [name, value] : std::vector<std::pair<const char*, DWORD>>{{"itemIndex", 0},
                                                                                {"formHeight", 200},
                                                                                {"formWidth", 300},
                                                                                {"formTop", 50},
                                                                                {"formLeft", 40}}) {
        ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }
    for (const auto& [name, value] : integers) {
        ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }
    for (const auto& [name, value] : strings) {
        ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                         static_cast<DWORD>(std::string(value).size() + 1));
    }
    ::RegCloseKey(key);
}

// A stored 32-bit integer, if the key holds one of that name.
std::optional<DWORD> StoredInteger(const char* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// Calls the check every 20 ms from whatever message loop the thread is in (a window timer's
// messages reach every loop), until it returns true.
class Poll {
public:
    explicit Poll(std::function<bool()> check) {
        Check() = std::move(check);
        id_ = ::SetTimer(nullptr, 0, 20, &Poll::Fire);
    }
    ~Poll() {
        ::KillTimer(nullptr, id_);
        Check() = nullptr;
    }
    Poll(const Poll&) = delete;
    Poll& operator=(const Poll&) = delete;

private:
    static std::function<bool()>& Check() {
        static std::function<bool()> check;
        return check;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
        if (Check() && Check()()) {
            ::KillTimer(nullptr, id);
            Check() = nullptr;
        }
    }
    UINT_PTR id_ = 0;
};

// The real window in the build's Wine prefix, under an X server of the test's own, with a
// clock of the test's own. The settings key is removed before and after each test.
class Win32WindowTest : public ::testing::Test {
protected:
    Win32WindowTest() {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
        application.SetErrorBoxHook([this](const std::string& caption, const std::string& text) {
            boxes.push_back(caption + ": " + text);
        });
    }
    ~Win32WindowTest() override {
        // The quit message of a main window closed by the test goes with it; left in the
        // queue, it would end the next test's first modal loop at once.
        Settle();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    }

    std::unique_ptr<TForm1> Open(int showCommand = SW_SHOWNORMAL,
                                 SleepInhibitor& sleep = TForm1::SystemSleep()) {
        auto form = std::make_unique<TForm1>(beeper, sleep);
        auto wakeup = std::make_unique<ManualWakeup>();
        clock = wakeup.get();
        form->Timer1->SetWakeup(std::move(wakeup));
        form->Show(showCommand);
        Settle();
        return form;
    }

    void Settle() {
        while (application.ProcessMessages(0)) {
            MSG waiting{};
            if (!::PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
                return;
            }
        }
    }

    void Type(HWND edit, const std::string& keys) {
        for (const char key : keys) {
            ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(key), 0);
        }
    }

    // The display's font and background colours, as the window gives them when it is painted.
    std::pair<COLORREF, COLORREF> DisplayColors(TForm1& form) {
        const HDC dc = ::CreateCompatibleDC(nullptr);
        ::SendMessageA(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(form.ControlNamed("Display")));
        const std::pair colors{::GetTextColor(dc), ::GetBkColor(dc)};
        ::DeleteDC(dc);
        return colors;
    }

    // The window's client area as it is on the screen now, controls included.
    static std::vector<std::uint32_t> ClientPixels(HWND window) {
        RECT client{};
        ::GetClientRect(window, &client);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.right;
        info.bmiHeader.biHeight = -client.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        const HDC dc = ::GetDC(window);
        const HDC copy = ::CreateCompatibleDC(dc);
        const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = ::SelectObject(copy, bitmap);
        ::BitBlt(copy, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
        const auto* first = static_cast<const std::uint32_t*>(bits);
        std::vector<std::uint32_t> pixels(first, first + client.right * client.bottom);
        ::SelectObject(copy, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(copy);
        ::ReleaseDC(window, dc);
        return pixels;
    }

    // The box round the dark pixels (text, an arrow) of a window's client area that lie in
    // the given share of its width, from the left; empty when there are none.
    static RECT DarkPixels(HWND window, double fromShare, double toShare) {
        RECT client{};
        ::GetClientRect(window, &client);
        const std::vector<std::uint32_t> pixels = ClientPixels(window);
        RECT box{client.right, client.bottom, 0, 0};
        const auto from = static_cast<LONG>(client.right * fromShare);
        const auto to = static_cast<LONG>(client.right * toShare);
        for (LONG y = 0; y < client.bottom; ++y) {
            for (LONG x = from; x < to; ++x) {
                const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * client.right + x)];
                if ((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF) < 150) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }

    RECT Bounds(HWND window) {
        RECT bounds{};
        ::GetWindowRect(window, &bounds);
        return bounds;
    }

    TApplication application;
    ManualWakeup* clock = nullptr;
    std::vector<std::string> boxes;
    testing::CountingBeeper beeper;
};

// Windows names a list or an edit field by the label before it, and the form has none beside
// them: they are given the names of the form description. (Wine keeps no annotations, so the
// names are seen as the form gives them, not as a screen reader would read them.)
TEST_F(Win32WindowTest, TheListAndTheEditFieldAreNamedForScreenReaders) {
    std::vector<std::pair<HWND, std::string>> named;
    SetAccessibleNameHook(
        [&](HWND control, const char* name) { named.emplace_back(control, name); });
    auto form = Open();
    SetAccessibleNameHook({});
    EXPECT_EQ(named, (std::vector<std::pair<HWND, std::string>>{
                         {form->ControlNamed("FormatCombo"), "Display format"},
                         {form->ControlNamed("TimeEdit"), "Time to count down from"}}));
}

TEST_F(Win32WindowTest, AFirstRunOpensStoppedWithTheDesignCaptionsAtTheScaledPlace) {
    auto form = Open();
    EXPECT_EQ(TextOf(form->Handle()), "Timer");
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "0");
    EXPECT_EQ(TextOf(form->ControlNamed("StartButton")), "&Start");
    EXPECT_EQ(TextOf(form->ControlNamed("Button2")), "&Pause");
    EXPECT_EQ(TextOf(form->ControlNamed("Button3")), "Se&t");
    EXPECT_EQ(::SendMessageA(form->ControlNamed("FormatCombo"), CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(Visible(form->ControlNamed("TimeEdit")));
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(::GetFocus(), form->ControlNamed("StartButton"));
    EXPECT_EQ(DisplayColors(*form), std::pair(RGB(0, 255, 0), RGB(0, 0, 0)));
    // Wine on a 1024 x 768 screen: a maximised window is 1032 x 806, so rx = 1 and
    // ry = 806 / 746; 109 * ry = 117.8 -> 118 and 160 * ry = 172.9 -> 173.
    const RECT outer = Bounds(form->Handle());
    EXPECT_EQ((std::vector<LONG>{outer.left, outer.top, outer.right - outer.left,
                                 outer.bottom - outer.top}),
              (std::vector<LONG>{192, 118, 233, 173}));
    // At 96 pixels per inch the design's 11 and 40 pixels are 8 and 30 points; rs = 1.0394
    // makes them 8 and 31, the font factor min(233 / 225, 173 / 144) = 1.0356 8 and 32
    // points: 11 and 43 pixels.
    EXPECT_EQ(FontPixelHeight(form->ControlNamed("StartButton")), 11);
    EXPECT_EQ(FontPixelHeight(form->ControlNamed("Display")), 43);
    EXPECT_TRUE(boxes.empty());
}

// Moved to a monitor of another scaling, the window takes the place Windows suggests, and its
// fonts are the design's points at the new pixels per inch, scaled to the new size.
TEST_F(Win32WindowTest, AChangeOfPixelsPerInchTakesTheSuggestedPlaceAndItsFonts) {
    auto form = Open();
    RECT suggested{100, 90, 100 + 350, 90 + 260};
    ::SendMessageA(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                   reinterpret_cast<LPARAM>(&suggested));
    Settle();
    const RECT outer = Bounds(form->Handle());
    EXPECT_EQ((std::vector<LONG>{outer.left, outer.top, outer.right, outer.bottom}),
              (std::vector<LONG>{100, 90, 450, 350}));
    // At 144 pixels per inch the design's 11 and 40 pixels are 6 and 20 points; rs = 1.0394
    // (the ratios of the first showing) makes them 6 and 20, the font factor
    // min(350 / 225, 260 / 144) = 1.5556 9 and 31 points: 18 and 62 pixels.
    EXPECT_EQ(FontPixelHeight(form->ControlNamed("StartButton")), 18);
    EXPECT_EQ(FontPixelHeight(form->ControlNamed("Display")), 62);
}

// The title bar's and the task bar's icons are drawn from the images of the new monitor's
// sizes, not stretched from those of the old one.
TEST_F(Win32WindowTest, AChangeOfPixelsPerInchTakesTheIconsOfItsSize) {
    auto form = Open();
    EXPECT_EQ(IconWidth(form->Handle(), ICON_SMALL), 16);
    EXPECT_EQ(IconWidth(form->Handle(), ICON_BIG), 32);
    RECT suggested = Bounds(form->Handle());
    ::SendMessageA(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                   reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(IconWidth(form->Handle(), ICON_SMALL), 24);
    EXPECT_EQ(IconWidth(form->Handle(), ICON_BIG), 48);
}

// Run with Wine's LogPixels at 144 (the ctest entry win32_window_tests_at_144_dpi).
class Win32WindowAt144DpiTest : public Win32WindowTest {};

// On a screen of 144 pixels per inch the window starts where the screen's ratios put it, with
// the design's fonts converted to points at 144 pixels per inch.
TEST_F(Win32WindowAt144DpiTest, AFirstRunOpensAtTheScaledPlaceWithFontsInPointsAt144) {
    auto form = Open();
    ASSERT_EQ(::GetDpiForWindow(form->Handle()), 144u) << "LogPixels is not 144";
    // Wine on a 1024 x 768 screen at 144 pixels per inch: a maximised window is 1034 x 824,
    // so rx = 1034 / 1032 and ry = 824 / 746; 109 * ry = 120.4 -> 120, 160 * ry = 176.7 -> 177.
    const RECT outer = Bounds(form->Handle());
    EXPECT_EQ((std::vector<LONG>{outer.left, outer.top, outer.right - outer.left,
                                 outer.bottom - outer.top}),
              (std::vector<LONG>{192, 120, 233, 177}));
    // The design's 11 and 40 pixels are 5.5 -> 6 and 20 points; rs = 1.0520 makes them 6 and
    // 21, the font factor min(233 / 225, 177 / 147) = 1.0356 6 and 22 points: 12 and 44
    // pixels.
    EXPECT_EQ(FontPixelHeight(form->ControlNamed("StartButton")), 12);
    EXPECT_EQ(FontPixelHeight(form->ControlNamed("Display")), 44);
}

TEST_F(Win32WindowTest, TheEditorFiltersKeysAndEnterAppliesItWithTheFocusOnStart) {
    auto form = Open();
    const HWND edit = form->ControlNamed("TimeEdit");
    form->SetActionExecute();
    ASSERT_TRUE(Visible(edit));
    EXPECT_EQ(TextOf(edit), "0");
    EXPECT_EQ(::SendMessageA(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 1));
    EXPECT_EQ(Bounds(edit).left, Bounds(form->ControlNamed("Display")).left);
    Type(edit, "2m30sm");
    EXPECT_EQ(TextOf(edit), "2m30s");
    Type(edit, "x:\x1b");
    EXPECT_EQ(TextOf(edit), "2m30s");
    Type(edit, "\r");
    Settle();
    EXPECT_FALSE(Visible(edit));
    EXPECT_EQ(::GetFocus(), form->ControlNamed("StartButton"));
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "150");
    EXPECT_EQ(form->Engine().ResetTime(), "2m30s");
    EXPECT_FALSE(form->Timer1->Enabled());
}

// Longer than an edit control's default limit (a duration given on the command line, or
// stored): the editor gives back the whole text, and keys typed at its end go in.
TEST_F(Win32WindowTest, AResetTimeOfAnyLengthComesBackWholeFromTheEditor) {
    const std::string longTime = "5s" + std::string(40'000, '0');
    auto form = Open();
    const HWND edit = form->ControlNamed("TimeEdit");
    form->StartFrom(longTime);
    form->SetActionExecute();
    EXPECT_EQ(static_cast<std::size_t>(::GetWindowTextLengthA(edit)), longTime.size());
    const auto end = static_cast<WPARAM>(longTime.size());
    ::SendMessageA(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    Type(edit, "7\r");
    Settle();
    EXPECT_EQ(form->Engine().ResetTime(), longTime + "7");
    EXPECT_EQ(form->Engine().SecondsLeft(), 5u);
}

TEST_F(Win32WindowTest, AnEmptyEntryShowsTheConversionErrorAndStaysOpen) {
    auto form = Open();
    const HWND edit = form->ControlNamed("TimeEdit");
    form->SetActionExecute();
    Type(edit, "\b");
    ::SetFocus(form->ControlNamed("Button2"));
    Settle();
    EXPECT_EQ(boxes, (std::vector<std::string>{application.Title() +
                                               ": '' is not a valid integer value."}));
    EXPECT_TRUE(Visible(edit));
    EXPECT_EQ(::GetFocus(), edit);
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "0");
}

TEST_F(Win32WindowTest, ACountdownTurnsRedAtTenAndBeepsEverySecondAfterZero) {
    auto form = Open();
    const HWND edit = form->ControlNamed("TimeEdit");
    form->SetActionExecute();
    Type(edit, "12\r");
    form->StartActionExecute();
    clock->Advance(1s);
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "11");
    EXPECT_EQ(DisplayColors(*form), std::pair(RGB(0, 255, 0), RGB(0, 0, 0)));
    clock->Advance(1s);
    EXPECT_EQ(DisplayColors(*form), std::pair(RGB(0, 0, 0), RGB(255, 0, 0)));
    clock->Advance(1s);
    EXPECT_EQ(DisplayColors(*form), std::pair(RGB(0, 0, 0), RGB(128, 0, 0)));
    clock->Advance(9s);
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "0");
    EXPECT_EQ(beeper.beeps, 0);
    clock->Advance(1s);
    clock->Advance(1s);
    EXPECT_EQ(beeper.beeps, 2);
    form->PauseActionExecute();
    clock->Advance(5s);
    EXPECT_EQ(beeper.beeps, 2);
}

// The loops the system runs within a call (the error box, the system menu) dispatch the
// ticks: each row opens one while counting on a short period, and a poll ends it once the
// display has counted three down, or after ten seconds when it has not.
TEST_F(Win32WindowTest, TheCountGoesOnInsideTheLoopsTheSystemRunsWithinACall) {
    TForm1 form(beeper);
    form.Show(SW_SHOWNORMAL);
    Settle();
    const HWND display = form.ControlNamed("Display");
    form.SetActionExecute();
    Type(form.ControlNamed("TimeEdit"), "1000\r");
    form.Timer1->SetWakeup(std::make_unique<testing::FixedPeriodWakeup>(
        std::make_unique<WaitableTimerWakeup>(), 50ms));
    form.StartActionExecute();
    struct Row {
        const char* name;
        std::function<void()> open;
        std::function<void()> end;
    };
    const Row rows[] = {
        {"the error box",
         [&] {
             application.SetErrorBoxHook({});
             application.HandleException(EConvertError("'' is not a valid integer value"));
         },
         [] { ::PostMessageA(ThreadDialog(), WM_COMMAND, IDOK, 0); }},
        {"the system menu", [&] { ::SendMessageA(form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' '); },
         [] { ::EndMenu(); }},
    };
    for (const Row& row : rows) {
        const int before = std::stoi(TextOf(display));
        const auto counted = [&] { return before - std::stoi(TextOf(display)); };
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        const Poll poll([&] {
            if (counted() < 3 && std::chrono::steady_clock::now() < deadline) {
                return false;
            }
            row.end();
            return true;
        });
        row.open();
        EXPECT_GE(counted(), 3) << row.name;
    }
}

// The first showing lays the window out once: Windows then tells the window the size it was
// laid out at while hidden, which asks for no second layout. A size change lays it out once,
// a move not at all.
TEST_F(Win32WindowTest, TheFirstShowingLaysOutOnceAndASizeChangeOnce) {
    auto form = Open();
    EXPECT_EQ(form->ElasticForm1->RelayoutCount(), 1);
    ::SetWindowPos(form->Handle(), nullptr, 20, 30, 300, 200, SWP_NOZORDER);
    Settle();
    EXPECT_EQ(form->ElasticForm1->RelayoutCount(), 2);
    ::SetWindowPos(form->Handle(), nullptr, 40, 50, 300, 200, SWP_NOZORDER);
    Settle();
    EXPECT_EQ(form->ElasticForm1->RelayoutCount(), 2);
}

// The messages sent to the timer window's controls while this watches, in their order.
class SentToControls {
public:
    struct Message {
        HWND control;
        UINT message;
        UINT windowPosFlags; // of WM_WINDOWPOSCHANGING
    };

    SentToControls() {
        Seen().clear();
        hook_ = ::SetWindowsHookExA(WH_CALLWNDPROC, &SentToControls::Sent, nullptr,
                                    ::GetCurrentThreadId());
    }
    ~SentToControls() { ::UnhookWindowsHookEx(hook_); }
    SentToControls(const SentToControls&) = delete;
    SentToControls& operator=(const SentToControls&) = delete;

    static std::vector<Message>& Seen() {
        static std::vector<Message> seen;
        return seen;
    }

private:
    static bool OfTheTimerWindow(HWND control) {
        char name[64] = {};
        ::GetClassNameA(::GetParent(control), name, sizeof name);
        return std::string_view(name) == kFormWindowClass;
    }
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && OfTheTimerWindow(sent.hwnd)) {
            const UINT flags = sent.message == WM_WINDOWPOSCHANGING
                                   ? reinterpret_cast<const WINDOWPOS*>(sent.lParam)->flags
                                   : 0;
            Seen().push_back({sent.hwnd, sent.message, flags});
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook_;
};

// What the window system was asked to do to the controls: texts, fonts, list heights, moves
// and sizes, as each control got them.
std::vector<std::string> ChangesIn(const std::vector<SentToControls::Message>& sent) {
    std::vector<std::string> changes;
    for (const SentToControls::Message& message : sent) {
        const bool positioned = message.message == WM_WINDOWPOSCHANGING;
        const bool resized = positioned && (message.windowPosFlags & SWP_NOSIZE) == 0;
        const bool moved = positioned && (message.windowPosFlags & SWP_NOMOVE) == 0;
        const char* what = message.message == WM_SETTEXT         ? "text"
                           : message.message == WM_SETFONT       ? "font"
                           : message.message == CB_SETITEMHEIGHT ? "list height"
                           : resized                             ? "size"
                           : moved                               ? "move"
                                                                 : nullptr;
        if (what != nullptr) {
            char name[64] = {};
            ::GetClassNameA(message.control, name, sizeof name);
            changes.push_back(std::string(what) + " of a " + name);
        }
    }
    return changes;
}

// The window and its controls are made where the first layout puts them, with its fonts, from
// the bounds the last run kept: the first showing then sets and moves nothing. Bounds that the
// load does not take (it stops at a value of the wrong type before them) are not used.
TEST_F(Win32WindowTest, TheWindowAndItsControlsAreMadeAtTheirFirstLayoutsPlaces) {
    struct Row {
        const char* name;
        std::optional<testing::SavedSettings> saved;
        std::vector<LONG> opened; // left, top, width, height
        bool madeThere;
    };
    const Row rows[] = {
        {"a first run", std::nullopt, {192, 118, 233, 173}, true},
        {"bounds the last run kept",
         testing::SavedSettings().WithText("resetTime", "5").WithBounds(40, 50, 300, 200),
         {40, 50, 300, 200},
         true},
        {"bounds after a value of the wrong type",
         testing::SavedSettings()
             .WithText("resetTime", "5")
             .WithText("itemIndex", "2")
             .WithBounds(40, 50, 300, 200),
         {192, 118, 233, 173},
         false},
    };
    for (const Row& row : rows) {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
        if (row.saved) {
            row.saved->StoreIn(*UserRegistryStore());
        }
        TForm1 form(beeper);
        std::vector<std::string> changes;
        {
            const SentToControls watch;
            form.Show(SW_SHOWNORMAL);
            changes = ChangesIn(SentToControls::Seen());
        }
        const RECT outer = Bounds(form.Handle());
        EXPECT_EQ((std::vector<LONG>{outer.left, outer.top, outer.right - outer.left,
                                     outer.bottom - outer.top}),
                  row.opened)
            << row.name;
        if (row.madeThere) {
            EXPECT_EQ(changes, std::vector<std::string>{}) << row.name;
        } else {
            EXPECT_FALSE(changes.empty()) << row.name;
        }
        ::SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
        Settle();
        boxes.clear();
    }
}

// The first showing paints the display before the other controls: Wine puts each paint on the
// screen as it ends until the thread first waits, so the first frame shows the count. Every
// visible control is still painted by the showing.
TEST_F(Win32WindowTest, TheFirstShowingPaintsTheDisplayFirst) {
    TForm1 form(beeper);
    std::vector<HWND> painted;
    {
        const SentToControls watch;
        form.Show(SW_SHOWNORMAL);
        for (const SentToControls::Message& message : SentToControls::Seen()) {
            if (message.message == WM_PAINT) {
                painted.push_back(message.control);
            }
        }
    }
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front(), form.ControlNamed("Display"));
    for (const char* name : {"StartButton", "Button2", "Button3", "FormatCombo"}) {
        EXPECT_NE(std::find(painted.begin(), painted.end(), form.ControlNamed(name)), painted.end())
            << name;
    }
    ::SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
    Settle();
}

// The buttons are made with their actions' captions: a text set on a control already made
// costs the window system a change and a repaint of its own.
TEST_F(Win32WindowTest, TheButtonsAreMadeWithTheirActionsCaptions) {
    std::vector<std::string> changes;
    {
        const SentToControls watch;
        TForm1 form(beeper);
        changes = ChangesIn(SentToControls::Seen());
        EXPECT_EQ(TextOf(form.ControlNamed("StartButton")), "&Start");
        ::SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
    }
    Settle();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "text of a Button"), 0);
}

// A size change that is not a drag repaints the window and every control at once: what is on
// the screen after it is what a fresh paint of the whole window gives (the display once kept
// its old digits beside the new ones until the next tick).
TEST_F(Win32WindowTest, ASizeChangeRepaintsTheWindowAndItsControlsAtOnce) {
    auto form = Open();
    form->SetActionExecute();
    Type(form->ControlNamed("TimeEdit"), "40\r");
    Settle();
    const HWND window = form->Handle();
    struct Row {
        const char* name;
        std::function<void()> change;
    };
    const Row rows[] = {
        {"made larger", [&] { ::SetWindowPos(window, nullptr, 20, 30, 900, 300, SWP_NOZORDER); }},
        {"made smaller", [&] { ::SetWindowPos(window, nullptr, 20, 30, 300, 180, SWP_NOZORDER); }},
        {"maximised", [&] { ::ShowWindow(window, SW_MAXIMIZE); }},
        {"restored", [&] { ::ShowWindow(window, SW_RESTORE); }},
    };
    for (const Row& row : rows) {
        row.change();
        Settle();
        const std::vector<std::uint32_t> shown = ClientPixels(window);
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_TRUE(shown == ClientPixels(window)) << row.name;
    }
}

// An error box before the window is shown (a failed load) stands alone: no owner, so it has a
// task-bar button, in front, and the hidden window takes no input meanwhile. Once the window
// is shown, the box is its own.
TEST_F(Win32WindowTest, AnErrorBoxBeforeTheWindowIsShownStandsAloneInFront) {
    TForm1 form(beeper);
    application.SetErrorBoxHook({});
    struct Seen {
        HWND owner;
        bool windowEnabled;
        bool inFront;
    };
    const auto showBox = [&] {
        std::optional<Seen> seen;
        const Poll poll([&] {
            const HWND box = ThreadDialog();
            if (box == nullptr || !::IsWindowVisible(box)) {
                return false;
            }
            seen = Seen{::GetWindow(box, GW_OWNER), ::IsWindowEnabled(form.Handle()) != FALSE,
                        ::GetForegroundWindow() == box};
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        });
        application.HandleException(ERegistryException("Invalid data type for 'itemIndex'"));
        return seen;
    };

    const std::optional<Seen> beforeShown = showBox();
    ASSERT_TRUE(beforeShown);
    EXPECT_EQ(beforeShown->owner, nullptr);
    EXPECT_FALSE(beforeShown->windowEnabled);
    EXPECT_TRUE(beforeShown->inFront);

    form.Show(SW_SHOWNORMAL);
    Settle();
    const std::optional<Seen> whileShown = showBox();
    ASSERT_TRUE(whileShown);
    EXPECT_EQ(whileShown->owner, form.Handle());
    EXPECT_TRUE(whileShown->inFront);
}

// Minimised and restored with the editor open, the window applies the typed text, whichever
// it is told first: its new size or its activation (Wine activates the window while it is
// still minimised, where the focus cannot go back to the editor, and then restores it).
TEST_F(Win32WindowTest, RestoringFromMinimisedAppliesTheEditorsText) {
    struct Row {
        const char* name;
        const char* typed;
        std::function<void(HWND window)> restore;
    };
    const Row rows[] = {
        {"restored", "21", [](HWND window) { ::ShowWindow(window, SW_RESTORE); }},
        {"restored, then activated", "22",
         [](HWND window) {
             ::ShowWindow(window, SW_SHOWNOACTIVATE);
             ::SetActiveWindow(window);
         }},
        {"activated, then restored", "23",
         [](HWND window) {
             ::SetActiveWindow(window);
             ::ShowWindow(window, SW_RESTORE);
         }},
    };
    for (const Row& row : rows) {
        auto form = Open();
        const HWND edit = form->ControlNamed("TimeEdit");
        form->SetActionExecute();
        Type(edit, row.typed);
        ::ShowWindow(form->Handle(), SW_MINIMIZE);
        Settle();
        row.restore(form->Handle());
        Settle();
        EXPECT_FALSE(Visible(edit)) << row.name;
        EXPECT_EQ(TextOf(form->ControlNamed("Display")), row.typed) << row.name;
        EXPECT_EQ(form->Engine().ResetTime(), row.typed) << row.name;
    }
}

// The format list scales as a whole: maximised, its arrow grows with its field, its text
// stays in the middle of the field, and its rows are as high as their font needs (the
// system's own drawing kept a small arrow and put the text at the top of a tall field).
TEST_F(Win32WindowTest, TheFormatListScalesAsAWhole) {
    auto form = Open();
    const HWND combo = form->ControlNamed("FormatCombo");
    // Its text "ssss" lies in the left half, its arrow in the right fifth.
    const auto arrowWidth = [&] {
        const RECT arrow = DarkPixels(combo, 0.8, 1.0);
        return arrow.right - arrow.left;
    };
    const LONG designArrow = arrowWidth();
    ::ShowWindow(form->Handle(), SW_MAXIMIZE);
    Settle();
    RECT field{};
    ::GetClientRect(combo, &field);
    RECT text = DarkPixels(combo, 0.0, 0.5);
    ASSERT_LT(text.top, text.bottom);
    EXPECT_NEAR((text.top + text.bottom) / 2.0, field.bottom / 2.0, field.bottom / 10.0);
    EXPECT_GT(arrowWidth(), 3 * designArrow);
    TEXTMETRICA metrics{};
    const HDC dc = ::GetDC(combo);
    const HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(combo, WM_GETFONT, 0, 0)));
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);
    EXPECT_GE(::SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), metrics.tmHeight);
}

// The list drops as high as its rows, which the layout leaves to the control: at the design's
// size and maximised, every row shows, with no scroll bar and no room to spare.
TEST_F(Win32WindowTest, TheDroppedListHasRoomForEveryRowAtAnySize) {
    auto form = Open();
    const HWND combo = form->ControlNamed("FormatCombo");
    const auto listOf = [&] {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ::GetComboBoxInfo(combo, &info);
        return info.hwndList;
    };
    for (const int showCommand : {SW_SHOWNORMAL, SW_MAXIMIZE}) {
        SCOPED_TRACE(showCommand == SW_MAXIMIZE ? "maximised" : "at the design's size");
        ::ShowWindow(form->Handle(), showCommand);
        Settle();
        ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
        const HWND list = listOf();
        ASSERT_TRUE(::IsWindowVisible(list));
        RECT rows{};
        ::GetClientRect(list, &rows);
        const auto rowHeight = ::SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0);
        EXPECT_EQ(rows.bottom, ::SendMessageA(combo, CB_GETCOUNT, 0, 0) * rowHeight);
        EXPECT_EQ(::GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL, 0);
        ::SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
        Settle();
        EXPECT_FALSE(::IsWindowVisible(list));
    }
}

TEST_F(Win32WindowTest, AFormatPickedByTheUserShowsAtOnce) {
    auto form = Open();
    form->SetActionExecute();
    Type(form->ControlNamed("TimeEdit"), "125\r");
    const HWND combo = form->ControlNamed("FormatCombo");
    ::SetFocus(combo);
    ::SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
    Settle();
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "2:05");
}

TEST_F(Win32WindowTest, ClosingSavesTheSettingsAndTheNextRunOpensWithThem) {
    {
        auto form = Open();
        form->SetActionExecute();
        Type(form->ControlNamed("TimeEdit"), "2m30s\r");
        ::SendMessageA(form->ControlNamed("FormatCombo"), CB_SETCURSEL, 2, 0);
        ::SetWindowPos(form->Handle(), nullptr, 40, 50, 300, 200, SWP_NOZORDER);
        Settle();
        ::SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
        Settle();
    }
    auto form = Open();
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "2:30");
    EXPECT_EQ(form->Engine().SecondsLeft(), 150u);
    const RECT outer = Bounds(form->Handle());
    EXPECT_EQ((std::vector<LONG>{outer.left, outer.top, outer.right - outer.left,
                                 outer.bottom - outer.top}),
              (std::vector<LONG>{40, 50, 300, 200}));
    EXPECT_TRUE(boxes.empty());
}

// The session ending (a log-off, a shutdown) ends the program without destroying its window;
// the settings are saved all the same, before the message returns and the process may be
// ended. A session end that was called off changes nothing.
TEST_F(Win32WindowTest, TheSessionEndingSavesTheSettingsAndACalledOffEndChangesNothing) {
    const auto storedResetTime = []() -> std::string {
        char value[64] = {};
        DWORD size = sizeof value;
        if (::RegGetValueA(HKEY_CURRENT_USER, kKey, "resetTime", RRF_RT_REG_SZ, nullptr, value,
                           &size) != ERROR_SUCCESS) {
            return "(none)";
        }
        return value;
    };
    auto form = Open();
    form->SetActionExecute();
    Type(form->ControlNamed("TimeEdit"), "2m30s\r");
    const HWND window = form->Handle();

    ::SendMessageA(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(storedResetTime(), "(none)");

    ::SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(storedResetTime(), "2m30s");
    EXPECT_TRUE(boxes.empty());
    Settle();
}

TEST_F(Win32WindowTest, AValueOfTheWrongTypeIsReportedAndTheWindowStillOpens) {
    testing::SavedSettings()
        .WithText("resetTime", "5")
        .WithText("itemIndex", "2")
        .StoreIn(*UserRegistryStore());
    auto form = Open();
    EXPECT_EQ(boxes, (std::vector<std::string>{application.Title() +
                                               ": Invalid data type for 'itemIndex'."}));
    EXPECT_TRUE(Visible(form->Handle()));
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "0");
    EXPECT_EQ(form->Engine().ResetTime(), "5");
}

// Stored bounds that cannot serve are mended, not trusted: a size too small to use counts as
// not stored, one larger than the screen shrinks to its work area, and the window is then
// clamped into the maximised area as always.
TEST_F(Win32WindowTest, StoredBoundsThatCannotServeAreMended) {
    struct Row {
        const char* name;
        std::vector<int> stored;  // height, width, top, left
        std::vector<LONG> opened; // left, top, width, height
        // A window as tall as the screen is moved by openbox to show its title bar.
        bool placedByWindowManager = false;
    };
    // Wine on a 1024 x 768 screen: the work area is the whole screen, and a maximised window
    // is 1032 x 806, so a design height is 160 * 806 / 746 = 173.
    for (const Row& row : {
             Row{"as stored", {200, 300, 50, 40}, {40, 50, 300, 200}},
             Row{"a zero width", {200, 0, 50, 40}, {40, 50, 233, 200}},
             Row{"a negative width", {200, -256, 50, 40}, {40, 50, 233, 200}},
             Row{"one pixel square", {1, 1, 50, 40}, {40, 50, 233, 173}},
             Row{"taller than the screen", {100000, 300, 50, 40}, {40, 19, 300, 768}, true},
             Row{"past the right edge", {200, 300, 50, 900}, {366, 50, 300, 200}},
         }) {
        testing::SavedSettings()
            .WithText("resetTime", "5")
            .WithBounds(row.stored[3], row.stored[2], row.stored[1], row.stored[0])
            .StoreIn(*UserRegistryStore());
        auto form = Open();
        // The window manager's answer to the mapping may move the window for a moment (to
        // the corner, as it reparents it) before Wine hears where it is: the place is read
        // once it has come, or when the deadline has passed.
        std::vector<LONG> opened;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        do {
            Settle();
            const RECT outer = Bounds(form->Handle());
            opened = {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
            if (row.placedByWindowManager) {
                opened[0] = row.opened[0];
                opened[1] = row.opened[1];
            }
        } while (opened != row.opened && std::chrono::steady_clock::now() < deadline &&
                 ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) != WAIT_FAILED);
        EXPECT_EQ(opened, row.opened) << row.name;
        EXPECT_TRUE(boxes.empty()) << row.name;
    }
}

TEST_F(Win32WindowTest, ClosingWhileMaximisedStoresTheRestoredBounds) {
    {
        auto form = Open();
        ::SetWindowPos(form->Handle(), nullptr, 40, 50, 300, 200, SWP_NOZORDER);
        ::ShowWindow(form->Handle(), SW_MAXIMIZE);
        Settle();
        ::SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
        Settle();
    }
    auto form = Open();
    const RECT outer = Bounds(form->Handle());
    EXPECT_EQ((std::vector<LONG>{outer.left, outer.top, outer.right - outer.left,
                                 outer.bottom - outer.top}),
              (std::vector<LONG>{40, 50, 300, 200}));
}

TEST_F(Win32WindowTest, MaximisingClosesTheEditorAppliesItAndRescales) {
    auto form = Open();
    const HWND edit = form->ControlNamed("TimeEdit");
    form->SetActionExecute();
    Type(edit, "42");
    const RECT before = Bounds(form->ControlNamed("Display"));
    ::ShowWindow(form->Handle(), SW_MAXIMIZE);
    Settle();
    EXPECT_FALSE(Visible(edit));
    EXPECT_EQ(TextOf(form->ControlNamed("Display")), "42");
    const RECT after = Bounds(form->ControlNamed("Display"));
    EXPECT_GT(after.right - after.left, 3 * (before.right - before.left));
    EXPECT_TRUE(Visible(form->ControlNamed("StartButton")));
    EXPECT_EQ(::GetFocus(), form->ControlNamed("StartButton"));
}

// The thread's execution state keeps the system awake, never the display: taken at Start,
// given back at Pause and Set, after ten minutes of ringing, and when the window closes.
TEST_F(Win32WindowTest, SleepIsHeldOffWhileCountingAndForTenMinutesOfRinging) {
    constexpr EXECUTION_STATE kHeld = ES_CONTINUOUS | ES_SYSTEM_REQUIRED;
    constexpr EXECUTION_STATE kFree = ES_CONTINUOUS;
    std::vector<EXECUTION_STATE> set;
    TExecutionState sleep([&](EXECUTION_STATE state) {
        set.push_back(state);
        return static_cast<EXECUTION_STATE>(ES_CONTINUOUS);
    });
    auto form = Open(SW_SHOWNORMAL, sleep);
    const HWND edit = form->ControlNamed("TimeEdit");
    form->SetActionExecute();
    Type(edit, "3\r");
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<EXECUTION_STATE> calls;
    };
    const Step steps[] = {
        {"an entry applied", [] {}, {}},
        {"Start", [&] { form->StartActionExecute(); }, {kHeld}},
        {"Pause", [&] { form->PauseActionExecute(); }, {kHeld, kFree}},
        {"Start again", [&] { form->StartActionExecute(); }, {kHeld, kFree, kHeld}},
        {"Set", [&] { form->SetActionExecute(); }, {kHeld, kFree, kHeld, kFree}},
        {"the entry left and Start",
         [&] {
             Type(edit, "\r");
             form->StartActionExecute();
         },
         {kHeld, kFree, kHeld, kFree, kHeld}},
        {"zero reached and 599 s rung",
         [&] { clock->Advance(602s); },
         {kHeld, kFree, kHeld, kFree, kHeld}},
        {"the tenth minute rung",
         [&] { clock->Advance(1s); },
         {kHeld, kFree, kHeld, kFree, kHeld, kFree}},
        {"ringing on, then Pause",
         [&] {
             clock->Advance(5s);
             form->PauseActionExecute();
         },
         {kHeld, kFree, kHeld, kFree, kHeld, kFree}},
        {"a new count started, the window closed",
         [&] {
             form->SetActionExecute();
             Type(edit, "8\r");
             form->StartActionExecute();
             ::SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
         },
         {kHeld, kFree, kHeld, kFree, kHeld, kFree, kHeld, kFree}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(set, step.calls) << step.name;
    }
}

// Always on top is the system menu's item just above Close: it sets and clears the window's
// topmost state, and the open menu's check mark shows that state, whoever changed it.
TEST_F(Win32WindowTest, AlwaysOnTopInTheSystemMenuSetsTheTopmostStateItsCheckFollows) {
    auto form = Open();
    const HWND window = form->Handle();
    const auto [item, caption] = ItemAboveClose(window);
    EXPECT_EQ(caption, "Always on &top");
    // Opens the system menu; once it is open, does what is given, then ends the menu.
    const auto inOpenMenu = [&](std::function<void()> work) {
        std::optional<bool> checked;
        const Poll poll([&] {
            if (!MenuOpen()) {
                return false;
            }
            checked = (::GetMenuState(::GetSystemMenu(window, FALSE), item, MF_BYCOMMAND) &
                       MF_CHECKED) != 0;
            work();
            return true;
        });
        ::SendMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        Settle();
        return checked;
    };
    const auto checkMark = [&] { return inOpenMenu([] { ::EndMenu(); }); };
    struct Row {
        const char* name;
        std::function<void()> act;
        bool topmost;
    };
    const Row rows[] = {
        {"a first run", [] {}, false},
        {"its access letter typed in the open menu",
         [&] { inOpenMenu([&] { ::PostMessageA(window, WM_CHAR, 't', 0); }); }, true},
        {"clicked again", [&] { ::SendMessageA(window, WM_SYSCOMMAND, item, 0); }, false},
        {"made topmost by another program", [&] { SetTopmost(window, true); }, true},
        {"clicked", [&] { ::SendMessageA(window, WM_SYSCOMMAND, item, 0); }, false},
    };
    for (const Row& row : rows) {
        row.act();
        Settle();
        EXPECT_EQ(IsTopmost(window), row.topmost) << row.name;
        EXPECT_EQ(checkMark(), std::optional(row.topmost)) << row.name;
    }
    EXPECT_TRUE(boxes.empty());
}

// The stored switch makes the window topmost before it is first shown. A key without it, or
// with anything but 0 or 1 as a 32-bit integer in its place, opens a window that is not,
// without an error box.
TEST_F(Win32WindowTest, AStoredAlwaysOnTopIsAppliedBeforeTheWindowIsShown) {
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, DWORD>> integers;
        std::vector<std::pair<const char*, const char*>> strings;
        bool topmost;
    };
    const Row rows[] = {
        {"stored as 1", {{"alwaysOnTop", 1}}, {}, true},
        {"stored as 0", {{"alwaysOnTop", 0}}, {}, false},
        {"not stored", {}, {}, false},
        {"a string in its place", {}, {{"alwaysOnTop", "1"}}, false},
        {"another number", {{"alwaysOnTop", 2}}, {}, false},
    };
    for (const Row& row : rows) {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
        StoreSettings(row.integers, row.strings);
        TForm1 form(beeper);
        EXPECT_FALSE(Visible(form.Handle())) << row.name;
        EXPECT_EQ(IsTopmost(form.Handle()), row.topmost) << row.name;
        form.Show(SW_SHOWNORMAL);
        Settle();
        EXPECT_EQ(IsTopmost(form.Handle()), row.topmost) << row.name;
        EXPECT_EQ(TextOf(form.ControlNamed("Display")), "5") << row.name;
        EXPECT_TRUE(boxes.empty()) << row.name;
    }
}

// What is stored is the window's state when it closes, also when another program changed it.
TEST_F(Win32WindowTest, ClosingStoresWhetherTheWindowIsTopmost) {
    struct Row {
        const char* name;
        std::function<void(HWND window)> act;
        DWORD stored;
    };
    const Row rows[] = {
        {"never changed", [](HWND) {}, 0},
        {"Always on top clicked",
         [](HWND window) {
             ::SendMessageA(window, WM_SYSCOMMAND, ItemAboveClose(window).first, 0);
         },
         1},
        {"cleared by another program", [](HWND window) { SetTopmost(window, false); }, 0},
    };
    for (const Row& row : rows) {
        auto form = Open();
        row.act(form->Handle());
        ::SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
        Settle();
        EXPECT_EQ(StoredInteger("alwaysOnTop"), std::optional(row.stored)) << row.name;
    }
}

} // namespace
} // namespace timer
