#pragma once

#include "DesktopStatus.h"
#include "SleepBlocker.h"

#include <memory>

namespace timer {

// Holds the machine's idle sleep off through the desktop, which shows the user why.
class TSleepInhibitor final : public SleepInhibitor {
public:
    explicit TSleepInhibitor(std::unique_ptr<SleepBlocker> blocker);

    void Hold(bool held) override;

private:
    std::unique_ptr<SleepBlocker> blocker_;
};

} // namespace timer
