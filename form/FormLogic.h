#pragma once

#include "Countdown.h"
#include "FormServices.h"
#include "FormView.h"
#include "SaveAtExit.h"
#include "Settings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace timer {

class RegistryStore;

// What the timer's window does, whichever front end draws it: it owns the countdown, lends
// it and the settings the view's controls, and holds the time editor's rules. Each of the
// window's handlers is one call here.
class FormLogic : private CountdownSeam, private SettingsSeam {
public:
    // Settings go to the user's own store, or to the one given, which must outlive this.
    FormLogic(FormView& view, FormServices services, RegistryStore* store = nullptr);

    const Countdown& Engine() const { return FCountdown; }
    // What a save now would store.
    SettingsValues Settings() const;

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
    int FormatIndex() const override;
    void SetFormatIndex(int index) override;
    void SetDisplayCaption(const std::string& caption) override;
    void SetDisplayColors(const DisplayColors& colors) override;
    void SetTickEnabled(bool enabled) override;
    void Beep() override;
    void ReachedZero() override;

    void SetResetTime(std::string text) override;
    void CountFromResetTime() override;
    void SetStartBound(FormBound bound, int value) override;

    void ApplyResetTime(std::string text);
    void Load();
    void Save() const;

    FormView& view_;
    FormServices services_;
    RegistryStore* store_;
    Countdown FCountdown{*this};
    std::optional<SaveAtExit> saveAtExit_;
};

} // namespace timer
