#pragma once

#include "DesktopStatus.h"
#include "LauncherEntry.h"

#include <memory>
#include <optional>

namespace timer {

// The count's progress on the dock's icon or the task manager's entry: shown while counting
// and paused, full and urgent while ringing, hidden once the count is over. A pause changes
// nothing there, and sends nothing.
class TLauncherProgress final : public TaskProgress {
public:
    explicit TLauncherProgress(std::unique_ptr<LauncherEntry> entry);

    void Show(const Progress& progress) override;

private:
    std::unique_ptr<LauncherEntry> entry_;
    std::optional<LauncherEntryState> shown_;
};

} // namespace timer
