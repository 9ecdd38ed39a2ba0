#pragma once

#include "DesktopStatus.h"

#include <windows.h>

#include <memory>

namespace timer {

// The count's progress on the window's task-bar button, through the shell's task-bar list.
// The list's calls wait on Explorer, which may hang: they are made on a thread of their own,
// which takes the latest progress whenever it is free, so the window's thread never waits on
// the shell. That thread and the list are made only once the shell says that the button
// exists (its registered message TaskbarButtonCreated): a start pays nothing for them. Each
// time the shell says so again (Explorer restarted) a new list shows the progress. A progress
// told before the button exists is shown when it comes. A shell without the list, or a call
// that fails, shows nothing and changes nothing else.
class TTaskbarProgress final : public TaskProgress {
public:
    TTaskbarProgress();
    ~TTaskbarProgress() override;
    TTaskbarProgress(const TTaskbarProgress&) = delete;
    TTaskbarProgress& operator=(const TTaskbarProgress&) = delete;

    // The window whose button shows the progress; its messages go to ButtonMessage.
    void SetWindow(HWND window);
    // Sees each of the window's messages: the shell's word that the button was made.
    void ButtonMessage(UINT message);

    void Show(const Progress& progress) override;

private:
    // What the window's thread and the shell's share.
    struct Mailbox;

    static DWORD WINAPI ShowOnTheButton(void* mailbox);

    std::shared_ptr<Mailbox> mailbox_;
    HANDLE thread_ = nullptr;
    UINT buttonCreated_ = 0;
};

} // namespace timer
