#pragma once

#include <memory>

namespace timer {

// What a dock or a task manager shows on the program's icon.
struct LauncherEntryState {
    // From 0 to 1.
    double progress = 0.0;
    bool progressVisible = false;
    // Marks the icon until the user comes back to the program.
    bool urgent = false;

    friend bool operator==(const LauncherEntryState&, const LauncherEntryState&) = default;
};

// The program's entry in the dock or the task manager.
class LauncherEntry {
public:
    virtual ~LauncherEntry() = default;
    virtual void Update(const LauncherEntryState& state) = 0;
};

// The launcher entry signal that Plasma's task manager and the docks read on the session
// bus. Without a bus nothing is sent, silently; nothing ever waits for a reader.
std::unique_ptr<LauncherEntry> MakeLauncherEntry();

} // namespace timer
