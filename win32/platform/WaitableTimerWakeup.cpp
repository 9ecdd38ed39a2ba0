#include "WaitableTimerWakeup.h"

#include "Exceptions.h"

namespace timer {
namespace {

// The performance counter in 100 ns units: monotonic, and unmoved by changes of the clock.
std::uint64_t Now() {
    static const std::uint64_t frequency = [] {
        LARGE_INTEGER value{};
        ::QueryPerformanceFrequency(&value);
        return static_cast<std::uint64_t>(value.QuadPart);
    }();
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    const auto ticks = static_cast<std::uint64_t>(counter.QuadPart);
    constexpr std::uint64_t kUnitsPerSecond = 10'000'000;
    return ticks / frequency * kUnitsPerSecond + ticks % frequency * kUnitsPerSecond / frequency;
}

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, newer than mingw-w64's headers.
constexpr DWORD kHighResolution = 0x00000002;

[[noreturn]] void NoTimerLeft() {
    throw ENoTimers();
}

} // namespace

WaitableTimerWakeup::WaitableTimerWakeup() = default;

WaitableTimerWakeup::~WaitableTimerWakeup() {
    signal_.Unwatch();
    if (timer_ != nullptr) {
        ::CancelWaitableTimer(timer_);
        ::CloseHandle(timer_);
    }
}

// A high-resolution timer where the system has them (Windows 10 1803 on); elsewhere the
// system's timer resolution applies. The timer resets itself when the wait sees it, so each
// expiry is one message. A timer armed and disarmed again before the thread takes its messages
// (a tick source enabled by a window's design as it is made, and disabled by its defaults)
// never sets up the wait for its expiries.
void WaitableTimerWakeup::Open() {
    if (timer_ != nullptr) {
        if (!signal_.WaitSoon()) {
            NoTimerLeft();
        }
        return;
    }
    timer_ = ::CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS);
    if (timer_ == nullptr) {
        timer_ = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    if (timer_ == nullptr) {
        NoTimerLeft();
    }
    if (!signal_.Watch(
            timer_, [this] { OnSignalled(); }, [this] { return armed_; }, [] { NoTimerLeft(); })) {
        ::CloseHandle(timer_);
        timer_ = nullptr;
        NoTimerLeft();
    }
}

void WaitableTimerWakeup::Arm(std::chrono::milliseconds period) {
    Open();
    anchor_ = Now();
    period_ = static_cast<std::uint64_t>(period.count()) * 10'000;
    reported_ = 0;
    armed_ = true;
    WaitForNextDue(anchor_);
}

void WaitableTimerWakeup::Disarm() {
    armed_ = false;
    if (timer_ != nullptr) {
        ::CancelWaitableTimer(timer_);
    }
}

void WaitableTimerWakeup::WaitForNextDue(std::uint64_t now) {
    const std::uint64_t due = anchor_ + (reported_ + 1) * period_;
    // A negative due time is relative: measured on interrupt time, so changes of the
    // wall clock do not move it.
    LARGE_INTEGER wait{};
    wait.QuadPart = -static_cast<LONGLONG>(due > now ? due - now : 1);
    if (!::SetWaitableTimer(timer_, &wait, 0, nullptr, nullptr, FALSE)) {
        NoTimerLeft();
    }
}

// A timer that went off a little early reports nothing and waits for the rest; so does the
// message of an expiry from before the last Arm, which arrives after it.
void WaitableTimerWakeup::OnSignalled() {
    if (!armed_) {
        return;
    }
    const std::uint64_t now = Now();
    const std::uint64_t due = (now - anchor_) / period_;
    const std::uint64_t periods = due > reported_ ? due - reported_ : 0;
    reported_ += periods;
    WaitForNextDue(now);
    Report(periods);
}

} // namespace timer
