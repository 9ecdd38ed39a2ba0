#pragma once

#include "CancelMode.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace timer {

class TForm;

// The application object: owns the message loop, the title and the default error handler
// that every event handler's errors reach.
class TApplication : public QApplication {
public:
    // Receives the error box's caption and text; tests put their own in place of the box.
    using ErrorBoxHook = std::function<void(const QString& caption, const QString& text)>;

    TApplication(int& argc, char** argv);

    static TApplication* Instance();

    // The program file's name without folder and extension, the first character kept
    // and the rest in lower case.
    QString Title() const { return title_; }

    // Shows the main window and runs the message loop until it closes.
    int Run(TForm& mainForm);

    void HandleException(const std::exception& error);
    void SetErrorBoxHook(ErrorBoxHook hook) { errorBox_ = std::move(hook); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowErrorBox(const QString& caption, const QString& text);

    QString title_;
    ErrorBoxHook errorBox_;
    ModeCanceller modes_{*this};
};

} // namespace timer
