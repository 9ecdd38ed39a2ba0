// How close to Start + k periods the Windows tick source fires: the real TTimer (waitable
// timer on an anchored schedule, its expiries posted as messages) beside a window timer
// (SetTimer, WM_TIMER), idle and with every core kept busy, each in the program's own message
// loop and inside an error box's modal loop. The boxes need a display: under Wine, an X server.
// Usage: win32_tick_precision [TICKS] (default 60 a phase).
#include "Application.h"
#include "TickOffsets.h"
#include "Timer.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

double NowMs() {
    static const double frequency = [] {
        LARGE_INTEGER value{};
        ::QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / frequency;
}

constexpr const char* kBoxCaption = "Tick benchmark";

TickOffsets* windowTimerTickOffsets = nullptr;
std::function<void()> afterTick;

void CALLBACK OnWindowTimer(HWND, UINT, UINT_PTR, DWORD) {
    windowTimerTickOffsets->Tick(NowMs());
    afterTick();
}

// Ticks until both timers have the number asked for: in the program's own loop, or inside an
// error box that the last tick closes.
void RunPhase(timer::TApplication& application, const char* phase, std::size_t ticks, bool inBox) {
    TickOffsets ttimer;
    TickOffsets windowTimer;
    windowTimerTickOffsets = &windowTimer;
    const auto done = [&] {
        return ttimer.late.size() >= ticks && windowTimer.late.size() >= ticks;
    };
    afterTick = [&] {
        if (inBox && done()) {
            ::PostMessageA(::FindWindowA("#32770", kBoxCaption), WM_COMMAND, IDOK, 0);
        }
    };
    timer::TTimer tick;
    tick.OnTimer = [&](std::uint64_t periods) {
        ttimer.Tick(NowMs(), periods);
        afterTick();
    };
    ttimer.start = windowTimer.start = NowMs();
    tick.SetEnabled(true);
    const UINT_PTR id = ::SetTimer(nullptr, 0, 1000, &OnWindowTimer);
    if (inBox && ::MessageBoxA(nullptr, "Counting ticks inside this box's loop.", kBoxCaption,
                               MB_OK | MB_ICONERROR) == 0) {
        std::fprintf(stderr, "No error box could be shown: the benchmark needs a display.\n");
        std::exit(1);
    }
    while (!done()) {
        application.ProcessMessages(INFINITE);
    }
    ::KillTimer(nullptr, id);
    tick.SetEnabled(false);
    const std::string name = std::string(phase) + (inBox ? " box" : "");
    Report(name.c_str(), "TTimer (waitable timer):", ttimer);
    Report(name.c_str(), "SetTimer (WM_TIMER):", windowTimer);
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t ticks = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 60;
    timer::TApplication application;
    RunPhase(application, "idle", ticks, false);
    RunPhase(application, "idle", ticks, true);

    std::atomic<bool> spinning{true};
    std::vector<std::thread> spinners;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        spinners.emplace_back([&spinning] {
            while (spinning.load(std::memory_order_relaxed)) {
            }
        });
    }
    RunPhase(application, "busy", ticks, false);
    RunPhase(application, "busy", ticks, true);
    spinning = false;
    for (std::thread& spinner : spinners) {
        spinner.join();
    }
    return 0;
}
