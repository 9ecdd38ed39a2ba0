#pragma once

#include "DesktopStatus.h"

#include <windows.h>

#include <shobjidl.h>

namespace timer {

// The count's progress on the window's task-bar button, through the shell's task-bar list.
// The list is made only once the shell says that the button exists (its registered message
// TaskbarButtonCreated), and made again each time it says so (Explorer restarted): nothing
// of it is loaded before. A progress told before then is shown when the button comes. A
// shell that has no list, or a call that fails, shows nothing and changes nothing else.
class TTaskbarProgress final : public TaskProgress {
public:
    TTaskbarProgress() = default;
    ~TTaskbarProgress() override;
    TTaskbarProgress(const TTaskbarProgress&) = delete;
    TTaskbarProgress& operator=(const TTaskbarProgress&) = delete;

    // The window whose button shows the progress; its messages go to ButtonMessage.
    void SetWindow(HWND window);
    // Sees each of the window's messages: the shell's word that the button was made.
    void ButtonMessage(UINT message);

    void Show(const Progress& progress) override;

private:
    void MakeList();
    void ReleaseList();
    void Apply() const;

    HWND window_ = nullptr;
    UINT buttonCreated_ = 0;
    Progress progress_;
    ITaskbarList3* list_ = nullptr;
    bool comStarted_ = false;
};

} // namespace timer
