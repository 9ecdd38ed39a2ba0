// How close to Start + k periods the Windows tick source fires: the real TTimer (waitable
// timer on an anchored schedule) beside a window timer (SetTimer, WM_TIMER) in the same
// message loop, first idle, then with every core kept busy.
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

TickOffsets* windowTimerTickOffsets = nullptr;

void CALLBACK OnWindowTimer(HWND, UINT, UINT_PTR, DWORD) {
    windowTimerTickOffsets->Tick(NowMs());
}

void RunPhase(timer::TApplication& application, const char* phase, std::size_t ticks) {
    TickOffsets ttimer;
    TickOffsets windowTimer;
    windowTimerTickOffsets = &windowTimer;
    timer::TTimer tick;
    tick.OnTimer = [&](std::uint64_t periods) { ttimer.Tick(NowMs(), periods); };
    ttimer.start = windowTimer.start = NowMs();
    tick.SetEnabled(true);
    const UINT_PTR id = ::SetTimer(nullptr, 0, 1000, &OnWindowTimer);
    while (ttimer.late.size() < ticks || windowTimer.late.size() < ticks) {
        application.ProcessMessages(INFINITE);
    }
    ::KillTimer(nullptr, id);
    tick.SetEnabled(false);
    Report(phase, "TTimer (waitable timer):", ttimer);
    Report(phase, "SetTimer (WM_TIMER):", windowTimer);
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t ticks = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 60;
    timer::TApplication application;
    RunPhase(application, "idle", ticks);

    std::atomic<bool> spinning{true};
    std::vector<std::thread> spinners;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        spinners.emplace_back([&spinning] {
            while (spinning.load(std::memory_order_relaxed)) {
            }
        });
    }
    RunPhase(application, "busy", ticks);
    spinning = false;
    for (std::thread& spinner : spinners) {
        spinner.join();
    }
    return 0;
}
