/*
 * Turns a kernel timer into periodic reports on the Qt event loop. Arm creates the descriptor and
 * its notifier on first use, then sets the schedule; when the descriptor turns readable,
 * OnReadable hands the number of elapsed periods to Report. Disarm stops the schedule but keeps
 * both for the next Arm.
 */
#include "TimerFdWakeup.h"

#include "Exceptions.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace timer {
namespace {

timespec ToTimespec(std::chrono::nanoseconds value) {
    // Whole seconds are split off because tv_nsec must stay below one second: 1500 ms becomes 1 s
    // and 500000000 ns.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(value);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((value - seconds).count())};
}

[[noreturn]] void NoTimerLeft() {
    throw ENoTimers();
}

} // namespace

TimerFdWakeup::~TimerFdWakeup() {
    // The notifier goes first, so that it never watches a closed descriptor.
    notifier_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void TimerFdWakeup::Open() {
    if (fd_ >= 0) {
        return;
    }
    fd_ = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) {
        NoTimerLeft();
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
}

void TimerFdWakeup::Arm(std::chrono::milliseconds period) {
    Open();
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    const auto start = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    itimerspec schedule{};
    schedule.it_interval = ToTimespec(period);
    schedule.it_value = ToTimespec(start + period);
    if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &schedule, nullptr) != 0) {
        NoTimerLeft();
    }
}

void TimerFdWakeup::Disarm() {
    if (fd_ < 0) {
        return;
    }
    const itimerspec off{};
    ::timerfd_settime(fd_, 0, &off, nullptr);
}

void TimerFdWakeup::OnReadable() {
    std::uint64_t expirations = 0;
    // With no expiry pending, as after a re-arm, the non-blocking read fails and nothing is
    // reported.
    if (::read(fd_, &expirations, sizeof expirations) == sizeof expirations) {
        Report(expirations);
    }
}

} // namespace timer
