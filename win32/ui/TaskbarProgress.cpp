#include "TaskbarProgress.h"

#include "SystemFunction.h"

namespace timer {
namespace {

// The COM library is looked up when the button is made, not imported: a start pays nothing
// for it.
using CoInitializeExCall = HRESULT WINAPI(void*, DWORD);
using CoUninitializeCall = void WINAPI();
using CoCreateInstanceCall = HRESULT WINAPI(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using ChangeWindowMessageFilterExCall = BOOL WINAPI(HWND, UINT, DWORD, void*);

constexpr DWORD kAllowMessage = 1; // MSGFLT_ALLOW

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

} // namespace

TTaskbarProgress::~TTaskbarProgress() {
    ReleaseList();
    if (comStarted_) {
        if (auto* uninitialize =
                FindSystemFunction<CoUninitializeCall>("ole32.dll", "CoUninitialize")) {
            uninitialize();
        }
    }
}

// A program run as administrator gets no message from the shell, which runs with fewer
// rights, unless it lets this one through.
void TTaskbarProgress::SetWindow(HWND window) {
    window_ = window;
    buttonCreated_ = ::RegisterWindowMessageW(L"TaskbarButtonCreated");
    if (buttonCreated_ == 0) {
        return;
    }
    if (auto* allow = FindSystemFunction<ChangeWindowMessageFilterExCall>(
            "user32.dll", "ChangeWindowMessageFilterEx")) {
        allow(window_, buttonCreated_, kAllowMessage, nullptr);
    }
}

void TTaskbarProgress::ButtonMessage(UINT message) {
    if (buttonCreated_ == 0 || message != buttonCreated_) {
        return;
    }
    ReleaseList();
    MakeList();
    Apply();
}

void TTaskbarProgress::Show(const Progress& progress) {
    progress_ = progress;
    Apply();
}

void TTaskbarProgress::MakeList() {
    if (!comStarted_) {
        auto* initialize = FindSystemFunction<CoInitializeExCall>("ole32.dll", "CoInitializeEx");
        comStarted_ =
            initialize != nullptr && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    }
    auto* create = FindSystemFunction<CoCreateInstanceCall>("ole32.dll", "CoCreateInstance");
    ITaskbarList3* list = nullptr;
    if (create == nullptr || FAILED(create(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_ITaskbarList3, reinterpret_cast<void**>(&list)))) {
        return;
    }
    if (FAILED(list->HrInit())) {
        list->Release();
        return;
    }
    list_ = list;
}

void TTaskbarProgress::ReleaseList() {
    if (list_ != nullptr) {
        list_->Release();
        list_ = nullptr;
    }
}

// The value first: set on a button without progress it would turn the state to normal.
void TTaskbarProgress::Apply() const {
    if (list_ == nullptr) {
        return;
    }
    if (progress_.state != ProgressState::None) {
        list_->SetProgressValue(window_, progress_.done, progress_.total);
    }
    list_->SetProgressState(window_, ShellState(progress_.state));
}

} // namespace timer
