#include "DisplayLoss.h"

#include "MessageChain.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <utility>

namespace timer {
namespace {

// What Qt's Wayland back end says just before it ends the process. Qt 6.4 lends the program no
// Wayland display to ask (QNativeInterface::QWaylandApplication comes with Qt 6.5, and the
// platform's own native interface needs Qt's private headers): its words are all there is.
constexpr std::array kWaylandLossMessages = {"The Wayland connection broke",
                                             "The Wayland connection experienced a fatal error"};
constexpr int kLongestWaitMs = 3000;

std::function<void()> lastTask;
// Qt's own X connection: it says that it broke, in a message, just before the process ends.
xcb_connection_t* x11Connection = nullptr;

bool DisplayLost(const QString& message) {
    if (x11Connection != nullptr) {
        return xcb_connection_has_error(x11Connection) != 0;
    }
    return std::any_of(kWaylandLossMessages.begin(), kWaylandLossMessages.end(),
                       [&](const char* start) { return message.startsWith(start); });
}
// Outlives the call that waits on it: the GUI thread may release it after the wait ends.
QSemaphore taskDone;

void RunLastTask() {
    const std::function<void()> task = std::exchange(lastTask, nullptr);
    if (task) {
        task();
    }
    taskDone.release();
}

// Qt's last words are passed on first, so that they are printed before the task runs.
void OnMessage(const QtMessage& message) {
    PassOnAfter(MessageLink::DisplayLoss, message);
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || !DisplayLost(message.text)) {
        return;
    }
    if (QThread::currentThread() == application->thread()) {
        RunLastTask();
        return;
    }
    QMetaObject::invokeMethod(application, RunLastTask, Qt::QueuedConnection);
    taskDone.tryAcquire(1, kLongestWaitMs);
}

} // namespace

void OnDisplayLoss(std::function<void()> task) {
    lastTask = std::move(task);
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        x11Connection = x11->connection();
    }
    SetMessageFilter(MessageLink::DisplayLoss, OnMessage);
}

} // namespace timer
