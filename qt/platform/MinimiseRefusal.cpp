/*
 * An event filter on the window watches for its change to the minimised state, then queues a step
 * that clears that state and asks for the window to be activated.
 */
#include "MinimiseRefusal.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace timer {
namespace {

class MinimiseRefusal : public QObject {
public:
    explicit MinimiseRefusal(QWidget& window) : QObject(&window), window_(window) {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            window_.isMinimized()) {
            // From the event loop, once Qt has finished taking the new state in.
            QMetaObject::invokeMethod(
                this, [this] { Restore(); }, Qt::QueuedConnection);
        }
        // The event is never consumed, so the window still handles its own state change.
        return false;
    }

private:
    void Restore() {
        // Only the minimised bit goes: a window that was also maximised stays so.
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.activateWindow();
    }

    QWidget& window_;
};

} // namespace

void RefuseMinimising(QWidget& window) {
    new MinimiseRefusal(window);
}

} // namespace timer
