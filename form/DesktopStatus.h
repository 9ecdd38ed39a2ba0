#pragma once

#include <cstdint>

namespace timer {

// How far the count has come, as the desktop shows it outside the window: on the task bar's
// button or the dock's icon.
enum class ProgressState {
    // Nothing counted since the reset time was applied, or stopped at zero: none shown.
    None,
    Counting,
    // Stopped with time left (the editor open included): the value stays.
    Paused,
    // At zero, beeping: full.
    Ringing,
};

struct Progress {
    ProgressState state = ProgressState::None;
    // Seconds counted of the total.
    std::uint32_t done = 0;
    std::uint32_t total = 0;

    double Fraction() const { return total == 0 ? 0.0 : static_cast<double>(done) / total; }
    friend bool operator==(const Progress&, const Progress&) = default;
};

// The task bar's button or the dock's icon. Shows fail silently: the count goes on.
class TaskProgress {
public:
    virtual ~TaskProgress() = default;
    virtual void Show(const Progress& progress) = 0;
};

// Keeps the machine from going to sleep by itself while held; the screen may still blank
// and lock. Fails silently: where nothing can hold sleep off, nothing is held.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    virtual void Hold(bool held) = 0;
};

// A forgotten alarm does not keep a laptop awake for hours.
inline constexpr std::uint64_t kLongestAwakeRinging = 10 * 60;

// The progress of a count of `total` seconds with `left` to go.
Progress ProgressOf(bool running, std::uint32_t left, std::uint32_t total);
// While counting, and while ringing for at most kLongestAwakeRinging seconds.
bool HoldsSleepOff(bool running, std::uint32_t left, std::uint64_t secondsRinging);

// What the desktop has been told of the count, kept up to date: the progress and whether
// sleep is held off. It is told only what has changed: once a tick at most while counting,
// nothing while the count stands still.
class DesktopStatus {
public:
    DesktopStatus(TaskProgress& progress, SleepInhibitor& sleep)
        : progress_(progress), sleep_(sleep) {}

    // A reset time has been applied: its seconds are the total from now on.
    void Applied(std::uint32_t seconds);
    // A tick's periods, with the seconds left before and after them.
    void Ticked(std::uint64_t periods, std::uint32_t before, std::uint32_t after);
    void Tell(bool running, std::uint32_t left);
    // The window closes: sleep is no longer held off.
    void Close();

private:
    TaskProgress& progress_;
    SleepInhibitor& sleep_;
    std::uint32_t total_ = 0;
    std::uint64_t secondsRinging_ = 0;
    Progress shown_;
    bool held_ = false;
};

} // namespace timer
