#include "MessageBeep.h"

#include "CanberraPlayer.h"
#include "ProgramIdentity.h"
#include "SoundWorker.h"

#include <QApplication>
#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace timer {
namespace {

// Our own short beep, for desktops whose sound theme has no "bell".
std::string OwnBeep() {
    return QCoreApplication::applicationDirPath().toStdString() + "/../share/" +
           std::string(identity::kDataFolder) + "/timer-beep.wav";
}

// With no sound to be had: the X bell where there is X; Qt rings no bell on Wayland, so there
// the bell of the terminal the program was started from, if any.
void RingBell() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::beep();
    } else if (::isatty(STDERR_FILENO) == 1) {
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, "\a", 1);
    }
}

// How the worker's thread has the bell rung on this one, which alone may use the window
// system: through an eventfd that this thread watches. The descriptor is never closed, so
// that a worker still running when the program ends writes to nothing else.
std::function<void()> RingBellFromAnyThread() {
    const int bell = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (bell < 0) {
        return [] {};
    }
    auto* watch = new QSocketNotifier(bell, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(watch, &QSocketNotifier::activated, watch, [bell] {
        eventfd_t times = 0;
        if (::eventfd_read(bell, &times) == 0) {
            RingBell();
        }
    });
    return [bell] { ::eventfd_write(bell, 1); };
}

// Made at first use, on this thread, and never destroyed: its thread may be waiting on a sound
// server that hangs when the program ends, and nothing here waits for it.
SoundWorker& Worker() {
    static SoundWorker* const worker =
        new SoundWorker(std::make_unique<CanberraPlayer>(OwnBeep()), RingBellFromAnyThread());
    return *worker;
}

} // namespace

void PrepareMessageBeep() {
    Worker().Prepare();
}

// A beep the worker cannot start now, while an earlier one or the preparation still waits on
// the sound server, is not kept for later: the bell rings instead.
void MessageBeep(unsigned) {
    if (!Worker().Beep()) {
        RingBell();
    }
}

} // namespace timer
