/*
 * Works out the progress and the hold on sleep from the count, and passes each on only when it
 * differs from what was last told. Applied sets the total, Ticked adds up the ringing, and Tell
 * reads both, so it has to come after them.
 */
#include "DesktopStatus.h"

namespace timer {

Progress ProgressOf(bool running, std::uint32_t left, std::uint32_t total) {
    if (running && left == 0) {
        // A total of 0 becomes 1 of 1, as Fraction() would otherwise give 0 for a full bar.
        const std::uint32_t full = total == 0 ? 1 : total;
        return {ProgressState::Ringing, full, full};
    }
    const std::uint32_t done = left < total ? total - left : 0;
    if (running) {
        return {ProgressState::Counting, done, total};
    }
    if (left != 0 && done != 0) {
        return {ProgressState::Paused, done, total};
    }
    return {};
}

bool HoldsSleepOff(bool running, std::uint32_t left, std::uint64_t secondsRinging) {
    return running && (left != 0 || secondsRinging < kLongestAwakeRinging);
}

void DesktopStatus::Applied(std::uint32_t seconds) {
    total_ = seconds;
    secondsRinging_ = 0;
}

// Periods past the one that reached zero are seconds of ringing, also within one catch-up.
void DesktopStatus::Ticked(std::uint64_t periods, std::uint32_t before, std::uint32_t after) {
    if (after == 0) {
        // With 3 seconds left, 5 periods add 2. This cannot wrap, since the count only gets to
        // zero when periods is at least before.
        secondsRinging_ += periods - before;
    }
}

void DesktopStatus::Tell(bool running, std::uint32_t left) {
    const Progress progress = ProgressOf(running, left, total_);
    if (progress != shown_) {
        shown_ = progress;
        progress_.Show(progress);
    }
    const bool held = HoldsSleepOff(running, left, secondsRinging_);
    if (held != held_) {
        held_ = held;
        sleep_.Hold(held);
    }
}

void DesktopStatus::Close() {
    if (held_) {
        held_ = false;
        sleep_.Hold(false);
    }
}

} // namespace timer
