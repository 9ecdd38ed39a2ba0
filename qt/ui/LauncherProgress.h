#pragma once

#include "DesktopStatus.h"

namespace timer {

// The count's progress on the dock's icon or the task manager's entry.
class TLauncherProgress final : public TaskProgress {
public:
    void Show(const Progress&) override {}
};

} // namespace timer
