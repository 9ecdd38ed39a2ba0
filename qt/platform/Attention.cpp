#include "Attention.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

namespace timer {

void AskForAttention(QWidget& window) {
    QApplication::alert(&window);
    // On X11, Qt queues the request to the window manager without sending it, and a
    // ringing timer may send nothing else for a long time: a minimised window repaints
    // nothing. Synchronising with the window system sends it; it is done once the running
    // handler has returned, since it handles pending events.
    QTimer::singleShot(0, &window, [] { QGuiApplication::sync(); });
}

} // namespace timer
