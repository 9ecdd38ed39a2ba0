#pragma once

#include "Settings.h"

#include <string>

namespace timer {

// Saves the window's settings when the process ends without the window being destroyed,
// so that FormDestroy never runs: Qt ends that way when the connection to the display
// breaks. Armed while this object lives, one at a time; the window's own save disarms it
// first, so nothing is saved twice.
class SaveAtExit {
public:
    // Into the user's own store, or the one given, which must outlive this object.
    explicit SaveAtExit(const SettingsSeam& window, RegistryStore* store = nullptr);
    ~SaveAtExit();
    SaveAtExit(const SaveAtExit&) = delete;
    SaveAtExit& operator=(const SaveAtExit&) = delete;

    // The bounds saved are those last kept while the display was there: asking the window
    // for them once it has gone may end the process before anything is written.
    void KeepBounds(FormBounds bounds) { saved_.bounds = bounds; }

private:
    // The window as the save sees it: its reset time and format row, and the kept bounds.
    class Saved : public SettingsSeam {
    public:
        explicit Saved(const SettingsSeam& window) : window(window) {}
        std::string ResetTime() const override { return window.ResetTime(); }
        void SetResetTime(std::string) override {}
        void CountFromResetTime() override {}
        int FormatIndex() const override { return window.FormatIndex(); }
        void SetFormatIndex(int) override {}
        FormBounds Bounds() const override { return bounds; }
        void SetStartBound(FormBound, int) override {}

        const SettingsSeam& window;
        FormBounds bounds;
    };

    Saved saved_;
};

// Saves at once what the armed window holds, unless that was done already: for a process
// about to end without running exit handlers.
void SaveArmedSettings();

} // namespace timer
