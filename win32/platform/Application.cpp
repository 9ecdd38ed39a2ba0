#include "Application.h"

#include "ApplicationTexts.h"
#include "Exceptions.h"
#include "Form.h"
#include "MessageLoop.h"
#include "RunHandler.h"

namespace timer {
namespace {

TApplication* instance = nullptr;

std::string ProgramPath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// How the program was asked to show its first window.
int StartupShowCommand() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
}

} // namespace

TApplication::TApplication() : title_(ApplicationTitle(ProgramPath())) {
    instance = this;
}

TApplication::~TApplication() {
    instance = nullptr;
}

TApplication* TApplication::Instance() {
    return instance;
}

void TApplication::SetMainForm(TForm& form) {
    if (mainForm_ == nullptr) {
        mainForm_ = &form;
    }
}

int TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->Show(StartupShowCommand());
    }
    while (ProcessMessages(INFINITE)) {
    }
    return exitCode_;
}

bool TApplication::ProcessMessages(DWORD timeoutMs) {
    const bool going = MessageLoop::WaitAndHandle(timeoutMs, [this](MSG& message) {
        return mainForm_ != nullptr && mainForm_->PreTranslateMessage(message);
    });
    if (!going) {
        MSG quit{};
        ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        exitCode_ = static_cast<int>(quit.wParam);
    }
    return going;
}

void ShowHandlerError(const std::exception& error) {
    TApplication::Instance()->HandleException(error);
}

void TApplication::HandleException(const std::exception& error) {
    if (const HWND captured = ::GetCapture()) {
        ::SendMessageA(captured, WM_CANCELMODE, 0, 0);
    }
    if (dynamic_cast<const EAbort*>(&error) != nullptr) {
        return;
    }
    ShowErrorBox(title_, ErrorBoxText(error.what()));
}

void TApplication::ShowErrorBox(const std::string& caption, const std::string& text) {
    if (errorBox_) {
        errorBox_(caption, text);
        return;
    }
    // Over the main window while it is on the screen, and modal to it. Before it is shown (an
    // error while the settings load) the box stands alone: without an owner it has a task-bar
    // button of its own, MB_SETFOREGROUND brings it to the front, and MB_TASKMODAL keeps the
    // hidden window from taking input meanwhile. Not MB_TOPMOST: a box the user cannot put
    // behind another program's window would be in the way once they have seen it.
    const HWND window = mainForm_ != nullptr ? mainForm_->Handle() : nullptr;
    const HWND owner = window != nullptr && ::IsWindowVisible(window) ? window : nullptr;
    const UINT alone = owner == nullptr ? MB_TASKMODAL | MB_SETFOREGROUND : 0;
    ::MessageBoxA(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | alone);
}

} // namespace timer
