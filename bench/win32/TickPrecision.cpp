// How close to Start + k periods the Windows tick source fires: the real TTimer (waitable
// timer on an anchored schedule) beside a window timer (SetTimer, WM_TIMER) in the same
// message loop, first idle, then with every core kept busy.
// Usage: win32_tick_precision [TICKS] (default 60 a phase).
#include "Application.h"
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

struct Offsets {
    double start = 0;
    std::vector<double> late; // ms after Start + k periods

    void Tick(std::uint64_t periods = 1) {
        for (std::uint64_t i = 0; i < periods; ++i) {
            late.push_back(NowMs() - (start + 1000.0 * static_cast<double>(late.size() + 1)));
        }
    }
    double Largest() const { return *std::max_element(late.begin(), late.end()); }
    double Worst() const {
        double worst = 0;
        for (const double l : late) {
            worst = std::max(worst, std::abs(l));
        }
        return worst;
    }
    double Mean() const {
        double sum = 0;
        for (const double l : late) {
            sum += l;
        }
        return sum / static_cast<double>(late.size());
    }
};

void Report(const char* phase, const char* name, const Offsets& o) {
    std::printf(
        "%-5s %-24s largest %+8.3f ms  worst |off| %7.3f ms  mean %+8.3f ms  last %+8.3f ms\n",
        phase, name, o.Largest(), o.Worst(), o.Mean(), o.late.back());
    std::fflush(stdout);
}

Offsets* windowTimerOffsets = nullptr;

void CALLBACK OnWindowTimer(HWND, UINT, UINT_PTR, DWORD) {
    windowTimerOffsets->Tick();
}

void RunPhase(timer::TApplication& application, const char* phase, std::size_t ticks) {
    Offsets ttimer;
    Offsets windowTimer;
    windowTimerOffsets = &windowTimer;
    timer::TTimer tick;
    tick.OnTimer = [&](std::uint64_t periods) { ttimer.Tick(periods); };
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
