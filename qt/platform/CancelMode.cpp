/*
 * Remembers the mouse press being delivered, so that CancelMode() can mark it and the
 * application-wide event filter can swallow it before its control sees it. Deliver() puts an
 * InFlight around each delivery: press_ is the innermost press under way, dropped_ the marked one.
 */
#include "CancelMode.h"

#include <QApplication>
#include <QWidget>

namespace timer {
namespace {

bool IsPressOnAControl(const QObject* receiver, const QEvent* event) {
    return receiver->isWidgetType() && (event->type() == QEvent::MouseButtonPress ||
                                        event->type() == QEvent::MouseButtonDblClick);
}

} // namespace

ModeCanceller::ModeCanceller(QCoreApplication& application) {
    application.installEventFilter(this);
}

ModeCanceller::InFlight::InFlight(ModeCanceller& owner, QObject* receiver, QEvent* event)
    : owner_(owner), event_(IsPressOnAControl(receiver, event) ? event : nullptr),
      outer_(owner.press_) {
    if (event_ != nullptr) {
        owner_.press_ = event_;
    }
}

ModeCanceller::InFlight::~InFlight() {
    if (event_ == nullptr) {
        return;
    }
    // Deliveries nest when a handler runs its own event loop, so the outer press becomes current
    // again here.
    owner_.press_ = outer_;
    // The mark must not outlive its event: a later event at the same address would be swallowed
    // too.
    if (owner_.dropped_ == event_) {
        owner_.dropped_ = nullptr;
    }
}

void ModeCanceller::CancelMode() {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    dropped_ = press_;
}

bool ModeCanceller::eventFilter(QObject* watched, QEvent* event) {
    if (event == dropped_ && dropped_ != nullptr) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace timer
