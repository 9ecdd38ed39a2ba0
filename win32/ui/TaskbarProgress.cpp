#include "TaskbarProgress.h"

#include "SystemFunction.h"

#include <shobjidl.h>

namespace timer {

struct TTaskbarProgress::Mailbox {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
    HWND window = nullptr;
    Progress progress;
    // How many times the shell has said that the button was made.
    unsigned buttons = 0;
    bool ending = false;
};

namespace {

// The COM library is looked up on the shell's thread, not imported: a start pays nothing for
// it.
using CoInitializeExCall = HRESULT WINAPI(void*, DWORD);
using CoUninitializeCall = void WINAPI();
using CoCreateInstanceCall = HRESULT WINAPI(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using ChangeWindowMessageFilterExCall = BOOL WINAPI(HWND, UINT, DWORD, void*);

constexpr DWORD kAllowMessage = 1; // MSGFLT_ALLOW
// How long the window's end waits for the shell's thread to let its list go; a hung shell is
// left behind, and ends with the process.
constexpr DWORD kEndWaitMs = 1000;

TBPFLAG ShellState(ProgressState state) {
    switch (state) {
    case ProgressState::None:
        return TBPF_NOPROGRESS;
    case ProgressState::Counting:
        return TBPF_NORMAL;
    case ProgressState::Paused:
        return TBPF_PAUSED;
    case ProgressState::Ringing:
        return TBPF_ERROR;
    }
    return TBPF_NOPROGRESS;
}

ITaskbarList3* MakeList() {
    auto* create = FindSystemFunction<CoCreateInstanceCall>("ole32.dll", "CoCreateInstance");
    ITaskbarList3* list = nullptr;
    if (create == nullptr || FAILED(create(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_ITaskbarList3, reinterpret_cast<void**>(&list)))) {
        return nullptr;
    }
    if (FAILED(list->HrInit())) {
        list->Release();
        return nullptr;
    }
    return list;
}

// The value first: set on a button without progress it would turn the state to normal.
void Apply(ITaskbarList3& list, HWND window, const Progress& progress) {
    if (progress.state != ProgressState::None) {
        list.SetProgressValue(window, progress.done, progress.total);
    }
    list.SetProgressState(window, ShellState(progress.state));
}

} // namespace

TTaskbarProgress::TTaskbarProgress() : mailbox_(std::make_shared<Mailbox>()) {}

// The shell's thread: a new list each time the button is made, and the latest progress shown
// on it whenever it has changed.
DWORD WINAPI TTaskbarProgress::ShowOnTheButton(void* parameter) {
    const std::shared_ptr<Mailbox> mailbox(
        std::move(*static_cast<std::shared_ptr<Mailbox>*>(parameter)));
    delete static_cast<std::shared_ptr<Mailbox>*>(parameter);
    auto* initialize = FindSystemFunction<CoInitializeExCall>("ole32.dll", "CoInitializeEx");
    const bool started =
        initialize != nullptr && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    ITaskbarList3* list = nullptr;
    unsigned buttons = 0;
    Progress shown;
    for (;;) {
        ::AcquireSRWLockExclusive(&mailbox->lock);
        while (!mailbox->ending && mailbox->buttons == buttons &&
               (list == nullptr || mailbox->progress == shown)) {
            ::SleepConditionVariableSRW(&mailbox->changed, &mailbox->lock, INFINITE, 0);
        }
        const bool ending = mailbox->ending;
        const bool newButton = mailbox->buttons != buttons;
        buttons = mailbox->buttons;
        const HWND window = mailbox->window;
        const Progress progress = mailbox->progress;
        ::ReleaseSRWLockExclusive(&mailbox->lock);
        if (ending) {
            break;
        }
        if (newButton) {
            if (list != nullptr) {
                list->Release();
            }
            list = MakeList();
        }
        if (list != nullptr) {
            Apply(*list, window, progress);
        }
        shown = progress;
    }
    if (list != nullptr) {
        list->Release();
    }
    if (started) {
        if (auto* uninitialize =
                FindSystemFunction<CoUninitializeCall>("ole32.dll", "CoUninitialize")) {
            uninitialize();
        }
    }
    return 0;
}

TTaskbarProgress::~TTaskbarProgress() {
    if (thread_ == nullptr) {
        return;
    }
    ::AcquireSRWLockExclusive(&mailbox_->lock);
    mailbox_->ending = true;
    ::ReleaseSRWLockExclusive(&mailbox_->lock);
    ::WakeConditionVariable(&mailbox_->changed);
    ::WaitForSingleObject(thread_, kEndWaitMs);
    ::CloseHandle(thread_);
}

// A program run as administrator gets no message from the shell, which runs with fewer
// rights, unless it lets this one through.
void TTaskbarProgress::SetWindow(HWND window) {
    mailbox_->window = window;
    buttonCreated_ = ::RegisterWindowMessageW(L"TaskbarButtonCreated");
    if (buttonCreated_ == 0) {
        return;
    }
    if (auto* allow = FindSystemFunction<ChangeWindowMessageFilterExCall>(
            "user32.dll", "ChangeWindowMessageFilterEx")) {
        allow(window, buttonCreated_, kAllowMessage, nullptr);
    }
}

// Without a thread of its own no progress is shown; the count goes on.
void TTaskbarProgress::ButtonMessage(UINT message) {
    if (buttonCreated_ == 0 || message != buttonCreated_) {
        return;
    }
    ::AcquireSRWLockExclusive(&mailbox_->lock);
    ++mailbox_->buttons;
    ::ReleaseSRWLockExclusive(&mailbox_->lock);
    ::WakeConditionVariable(&mailbox_->changed);
    if (thread_ == nullptr) {
        auto* shared = new std::shared_ptr<Mailbox>(mailbox_);
        thread_ = ::CreateThread(nullptr, 0, &ShowOnTheButton, shared, 0, nullptr);
        if (thread_ == nullptr) {
            delete shared;
        }
    }
}

void TTaskbarProgress::Show(const Progress& progress) {
    ::AcquireSRWLockExclusive(&mailbox_->lock);
    mailbox_->progress = progress;
    ::ReleaseSRWLockExclusive(&mailbox_->lock);
    ::WakeConditionVariable(&mailbox_->changed);
}

} // namespace timer
