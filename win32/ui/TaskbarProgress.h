#pragma once

#include "DesktopStatus.h"

namespace timer {

// The count's progress on the window's task-bar button.
class TTaskbarProgress final : public TaskProgress {
public:
    void Show(const Progress&) override {}
};

} // namespace timer
