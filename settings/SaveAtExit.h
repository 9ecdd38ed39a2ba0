#pragma once

#include "Settings.h"

namespace timer {

// Saves the window's settings when the process ends through exit() while the window still
// lives, so that FormDestroy never runs: Qt ends that way when the connection to the display
// breaks. Armed while this object lives, one at a time; the window's own save disarms it
// first, so nothing is saved twice.
class SaveAtExit {
public:
    // Into the user's own store, or the one given, which must outlive this object.
    explicit SaveAtExit(const SettingsSeam& window, RegistryStore* store = nullptr);
    ~SaveAtExit();
    SaveAtExit(const SaveAtExit&) = delete;
    SaveAtExit& operator=(const SaveAtExit&) = delete;

private:
    const SettingsSeam& window_;
};

} // namespace timer
