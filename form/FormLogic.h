#pragma once

#include "Countdown.h"
#include "DesktopStatus.h"
#include "FormServices.h"
#include "FormView.h"
#include "SaveAtExit.h"
#include "Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace timer {

class RegistryStore;

// What the timer's window does, whichever front end draws it: it owns the countdown, which
// draws on the view, loads and saves the settings, holds the time editor's rules and keeps
// the desktop told of the count. Each of the window's handlers is one call here.
class FormLogic {
public:
    // Settings go to the user's own store, or to the one given, which must outlive this.
    FormLogic(FormView& view, FormServices services, RegistryStore* store = nullptr);

    const Countdown& Engine() const { return FCountdown; }
    // What a save now would store.
    SettingsValues Settings() const;

    // The window's bounds the last run kept, for a window made at its place before
    // InitTimer loads them; nothing is reported (see PeekStartBounds).
    std::vector<StartBound> StartBoundsKept() const;
    // Stopped at 0 in the first format, then the settings of the last run.
    void InitTimer();
    // Saves the settings.
    void DoneTimer();
    // From now on, what the window holds is saved even if the process ends without
    // DoneTimer; KeepForExit refreshes what that save would store.
    void ArmSaveAtExit();
    void KeepForExit();

    void Tick(std::uint64_t periods);
    void Start();
    void Pause();
    // Stops the count and opens the editor with the reset time, unless it is open.
    void Set();
    void ShowFormat();
    void EditorKeyPress(char& key);
    // Applies the editor's text as the reset time and closes it; a text that is no time
    // raises an error and leaves the editor open.
    void EditorExit();
    // A start with a duration: as if it had been typed in the editor and applied, then
    // Start pressed.
    void StartFrom(std::string duration);

private:
    void ApplyResetTime(std::string text);
    void Load();
    void Save() const;
    void TellDesktop();

    FormView& view_;
    FormServices services_;
    RegistryStore* store_;
    Countdown FCountdown;
    DesktopStatus status_;
    std::optional<SaveAtExit> saveAtExit_;
};

} // namespace timer
