#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace timer {

class TForm;

// The application object: owns the message loop, the title and the default error handler
// that every event handler's errors reach.
class TApplication {
public:
    // Receives the error box's caption and text; tests put their own in place of the box.
    using ErrorBoxHook = std::function<void(const std::string& caption, const std::string& text)>;

    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* Instance();

    // The program file's name without folder and extension, the first character kept
    // and the rest in lower case.
    const std::string& Title() const { return title_; }

    // The first form made becomes the main form: closing it ends the message loop.
    void SetMainForm(TForm& form);
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form in the state the program was started with (normal, maximised or
    // minimised) and handles messages until it closes; gives WM_QUIT's exit code.
    int Run();
    // Handles what is waiting, and what arrives within the timeout; false after WM_QUIT.
    bool ProcessMessages(DWORD timeoutMs = 0);

    void HandleException(const std::exception& error);
    void SetErrorBoxHook(ErrorBoxHook hook) { errorBox_ = std::move(hook); }

private:
    void ShowErrorBox(const std::string& caption, const std::string& text);

    std::string title_;
    TForm* mainForm_ = nullptr;
    ErrorBoxHook errorBox_;
    int exitCode_ = 0;
};

} // namespace timer
