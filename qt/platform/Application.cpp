#include "Application.h"

#include "AccessibleInterfaces.h"
#include "ApplicationTexts.h"
#include "Exceptions.h"
#include "Form.h"
#include "KeyboardCues.h"
#include "MinimiseRefusal.h"
#include "RunHandler.h"
#include "TerminationSignals.h"

#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace timer {
namespace {

// The program's main window: its one form. While the form is being created it is not yet
// the main window, and a box raised then has no owner.
QWidget* MainForm() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (dynamic_cast<TForm*>(window) != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// A dialog with its title and close button only: no minimise or maximise button.
constexpr Qt::WindowFlags kErrorBoxFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(QString::fromStdString(
          ApplicationTitle(argc > 0 ? QString::fromLocal8Bit(argv[0]).toStdString() : ""))) {
    setApplicationName(title_);
    setQuitOnLastWindowClosed(true);
    InstallAccessibleInterfaces();
    ShowFocusOnceKeysAreUsed(*this);
}

TApplication* TApplication::Instance() {
    return static_cast<TApplication*>(QCoreApplication::instance());
}

int TApplication::Run(TForm& mainForm) {
    mainForm.show();
    // A termination signal that came while the window was being made (its box open) ends
    // the run at once; a window closed before it is placed keeps the bounds it started from.
    if (TerminationRequested()) {
        mainForm.close();
        return 0;
    }
    return exec();
}

void ShowHandlerError(const std::exception& error) {
    TApplication::Instance()->HandleException(error);
}

void TApplication::HandleException(const std::exception& error) {
    modes_.CancelMode();
    if (dynamic_cast<const EAbort*>(&error) != nullptr) {
        return;
    }
    ShowErrorBox(title_, QString::fromStdString(ErrorBoxText(error.what())));
}

void TApplication::ShowErrorBox(const QString& caption, const QString& text) {
    if (errorBox_) {
        errorBox_(caption, text);
        return;
    }
    // Ending on a signal (a logout), nobody is there to answer a box, and waiting for one
    // would get the program killed before it has saved.
    if (TerminationRequested()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return;
    }
    // Owned by the main window, the box opens over the timer rather than anywhere on the
    // screen, and goes with it.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, MainForm(),
                    kErrorBoxFlags);
    RefuseMinimising(box);
    box.exec();
}

// Our layer catches where it dispatches a handler; this is only the last net, since Qt's
// own frames cannot be unwound cleanly.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return modes_.Deliver(receiver, event,
                              [&] { return QApplication::notify(receiver, event); });
    } catch (const std::exception& error) {
        HandleException(error);
        return false;
    }
}

} // namespace timer
