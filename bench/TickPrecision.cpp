// How close to Start + k periods the tick source fires: the real TTimer beside a default
// (coarse) QTimer in the same event loop, first idle, then with every core kept busy.
// Usage: tick_precision [TICKS] (default 60 a phase).
#include "Timer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace {

double Now() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Offsets {
    double start = 0;
    std::vector<double> late; // ms after Start + k periods

    void Tick(std::uint64_t periods = 1) {
        for (std::uint64_t i = 0; i < periods; ++i) {
            late.push_back(Now() - (start + 1000.0 * static_cast<double>(late.size() + 1)));
        }
    }
    double Largest() const { return *std::max_element(late.begin(), late.end()); }
    // Early or late: a coarse timer may fire before its time.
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
        "%-5s %-17s largest %+8.3f ms  worst |off| %7.3f ms  mean %+8.3f ms  last %+8.3f ms\n",
        phase, name, o.Largest(), o.Worst(), o.Mean(), o.late.back());
}

void Report(const char* phase, const Offsets& ttimer, const Offsets& qtimer) {
    Report(phase, "TTimer (timerfd):", ttimer);
    Report(phase, "QTimer (coarse):", qtimer);
    std::printf("%-5s ratio of worst offsets TTimer/QTimer: %.4f\n", phase,
                ttimer.Worst() / std::max(qtimer.Worst(), 1e-3));
    std::fflush(stdout);
}

// Runs both timers for `ticks` periods; returns when both have ticked that often.
void RunPhase(QCoreApplication& app, const char* phase, std::size_t ticks) {
    Offsets ttimerOffsets;
    Offsets qtimerOffsets;
    timer::TTimer ttimer;
    QTimer qtimer;
    qtimer.setInterval(1000);
    ttimer.OnTimer = [&](std::uint64_t periods) {
        ttimerOffsets.Tick(periods);
        if (ttimerOffsets.late.size() >= ticks && qtimerOffsets.late.size() >= ticks) {
            app.quit();
        }
    };
    QObject::connect(&qtimer, &QTimer::timeout, [&] {
        qtimerOffsets.Tick();
        if (ttimerOffsets.late.size() >= ticks && qtimerOffsets.late.size() >= ticks) {
            app.quit();
        }
    });
    ttimerOffsets.start = Now();
    ttimer.SetEnabled(true);
    qtimerOffsets.start = Now();
    qtimer.start();
    app.exec();
    Report(phase, ttimerOffsets, qtimerOffsets);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::size_t ticks = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 60;
    std::printf("%zu ticks of 1000 ms a phase; lateness against Start + k s\n", ticks);
    std::fflush(stdout);
    RunPhase(app, "idle", ticks);

    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (unsigned core = 0; core < std::max(1u, std::thread::hardware_concurrency()); ++core) {
        load.emplace_back([&stop] {
            volatile unsigned long spin = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                spin = spin + 1;
            }
        });
    }
    RunPhase(app, "busy", ticks);
    stop = true;
    for (std::thread& thread : load) {
        thread.join();
    }
    return 0;
}
