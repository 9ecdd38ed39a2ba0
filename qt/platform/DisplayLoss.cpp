#include "DisplayLoss.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <algorithm>
#include <array>
#include <utility>

namespace timer {
namespace {

// What Qt's X11 and Wayland back ends say just before they end the process.
constexpr std::array kLossMessages = {"The X11 connection broke", "The Wayland connection broke",
                                      "The Wayland connection experienced a fatal error"};
constexpr int kLongestWaitMs = 3000;

std::function<void()> lastTask;
QtMessageHandler previousHandler = nullptr;
// Outlives the call that waits on it: the GUI thread may release it after the wait ends.
QSemaphore taskDone;

void RunLastTask() {
    const std::function<void()> task = std::exchange(lastTask, nullptr);
    if (task) {
        task();
    }
    taskDone.release();
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
    const bool loss = std::any_of(kLossMessages.begin(), kLossMessages.end(),
                                  [&](const char* start) { return message.startsWith(start); });
    QCoreApplication* application = QCoreApplication::instance();
    if (!loss || application == nullptr) {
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
    previousHandler = qInstallMessageHandler(OnMessage);
}

} // namespace timer
