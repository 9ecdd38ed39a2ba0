/*
 * Turns the count's progress into a launcher entry's state and sends on only changes.
 */
#include "LauncherProgress.h"

namespace timer {

TLauncherProgress::TLauncherProgress(std::unique_ptr<LauncherEntry> entry)
    : entry_(std::move(entry)) {}

void TLauncherProgress::Show(const Progress& progress) {
    LauncherEntryState state;
    state.progress = progress.Fraction();
    state.progressVisible = progress.state != ProgressState::None;
    state.urgent = progress.state == ProgressState::Ringing;
    // An empty shown_ equals no state, so the first call always sends.
    if (state != shown_) {
        shown_ = state;
        entry_->Update(state);
    }
}

} // namespace timer
