#include "TerminationSignals.h"

#include "Form.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace timer {
namespace {

int signalPipe[2] = {-1, -1};
bool requested = false;

// Only async-signal-safe work here, and errno left as the interrupted code had it.
void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// A box runs a loop of its own inside the handler that showed it: closing the box lets
// that handler end before the window closes, which ends the main loop. A window whose first
// showing waits for the window manager is not visible yet, and is closed all the same.
void EndTheRun() {
    requested = true;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog != nullptr && dialog->isVisible()) {
            dialog->reject();
        }
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* form = dynamic_cast<const TForm*>(widget);
        if (widget->isVisible() || (form != nullptr && form->ShowingHeld())) {
            widget->close();
        }
    }
}

} // namespace

int CatchTerminationSignals() {
    if (signalPipe[0] >= 0) {
        return signalPipe[0];
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
    return signalPipe[0];
}

void EndOnTerminationSignals() {
    const int caught = CatchTerminationSignals();
    if (caught < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(caught, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [caught] {
        char bytes[64];
        while (::read(caught, bytes, sizeof bytes) > 0) {
        }
        EndTheRun();
    });
}

bool TerminationRequested() {
    return requested;
}

} // namespace timer
