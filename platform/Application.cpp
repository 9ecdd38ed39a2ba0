#include "Application.h"

#include "ApplicationTexts.h"
#include "Exceptions.h"
#include "Form.h"
#include "TerminationSignals.h"

#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace timer {

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(QString::fromStdString(
          ApplicationTitle(argc > 0 ? QString::fromLocal8Bit(argv[0]).toStdString() : ""))) {
    setApplicationName(title_);
    setQuitOnLastWindowClosed(true);
}

TApplication* TApplication::Instance() {
    return static_cast<TApplication*>(QCoreApplication::instance());
}

int TApplication::Run(TForm& mainForm) {
    mainForm.show();
    // A termination signal that came while the window was being made (its box open) ends
    // the run as soon as the window is placed, so that the bounds saved are those it took.
    if (TerminationRequested()) {
        mainForm.close();
        return 0;
    }
    return exec();
}

void TApplication::HandleException(const std::exception& error) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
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
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

// Our layer catches where it dispatches a handler; this is only the last net, since Qt's
// own frames cannot be unwound cleanly.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleException(error);
        return false;
    }
}

} // namespace timer
