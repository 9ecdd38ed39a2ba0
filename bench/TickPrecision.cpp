// How close to Start + k periods the tick source fires: the real TTimer beside a default
// (coarse) QTimer in the same event loop, first idle, then with every core kept busy.
// Usage: tick_precision [TICKS] (default 60 a phase).
#include "TickOffsets.h"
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

void Report(const char* phase, const TickOffsets& ttimer, const TickOffsets& qtimer) {
    Report(phase, "TTimer (timerfd):", ttimer);
    Report(phase, "QTimer (coarse):", qtimer);
    std::printf("%-5s ratio of worst offsets TTimer/QTimer: %.4f\n", phase,
                ttimer.Worst() / std::max(qtimer.Worst(), 1e-3));
    std::fflush(stdout);
}

// Runs both timers for `ticks` periods; returns when both have ticked that often.
void RunPhase(QCoreApplication& app, const char* phase, std::size_t ticks) {
    TickOffsets ttimerTickOffsets;
    TickOffsets qtimerTickOffsets;
    timer::TTimer ttimer;
    QTimer qtimer;
    qtimer.setInterval(1000);
    ttimer.OnTimer = [&](std::uint64_t periods) {
        ttimerTickOffsets.Tick(Now(), periods);
        if (ttimerTickOffsets.late.size() >= ticks && qtimerTickOffsets.late.size() >= ticks) {
            app.quit();
        }
    };
    QObject::connect(&qtimer, &QTimer::timeout, [&] {
        qtimerTickOffsets.Tick(Now());
        if (ttimerTickOffsets.late.size() >= ticks && qtimerTickOffsets.late.size() >= ticks) {
            app.quit();
        }
    });
    ttimerTickOffsets.start = Now();
    ttimer.SetEnabled(true);
    qtimerTickOffsets.start = Now();
    qtimer.start();
    app.exec();
    Report(phase, ttimerTickOffsets, qtimerTickOffsets);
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
