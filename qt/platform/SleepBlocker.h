#pragma once

#include <QString>

#include <memory>

namespace timer {

// Keeps the machine from suspending by itself while taken; the screen may still blank and
// lock. Nothing here ever waits for the desktop: a take is asked for and held once
// granted, and one let go before the answer came is let go when it comes.
class SleepBlocker {
public:
    virtual ~SleepBlocker() = default;
    // The reason is what the desktop shows the user for the block.
    virtual void Take(const QString& reason) = 0;
    virtual void Release() = 0;
};

// The desktop's inhibit portal where one answers, which the desktop's own idle suspend
// respects; else logind's block on sleep. Where neither answers, nothing is held, silently.
std::unique_ptr<SleepBlocker> MakeSleepBlocker();

} // namespace timer
