#pragma once

#include "Settings.h"

#include <utility>

namespace timer {

// Saves the window's settings when the process ends without the window being destroyed,
// so that FormDestroy never runs: Qt ends that way when the connection to the display
// breaks. Armed while this object lives, one at a time; the window's own save disarms it
// first, so nothing is saved twice.
class SaveAtExit {
public:
    // Into the user's own store, or the one given, which must outlive this object.
    explicit SaveAtExit(RegistryStore* store = nullptr);
    ~SaveAtExit();
    SaveAtExit(const SaveAtExit&) = delete;
    SaveAtExit& operator=(const SaveAtExit&) = delete;

    // What is saved is what was last kept while the display was there: asking the window
    // once it has gone may end the process before anything is written.
    void Keep(SettingsValues values) { kept_ = std::move(values); }

private:
    SettingsValues kept_;
};

// Saves at once what the armed window last kept, unless that was done already: for a
// process about to end without running exit handlers.
void SaveArmedSettings();

} // namespace timer
