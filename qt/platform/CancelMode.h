#pragma once

#include <QObject>

class QCoreApplication;

namespace timer {

// The error handler's first step: whatever holds the mouse gives it up before the box opens.
// A grab is released and an open popup (a list's drop-down) closes. A press still on its
// way to its control is dropped: Qt moves the focus before it hands a press to the control
// clicked, so a click that takes the focus from a field that cannot be left raises the
// error first, and without this the control would get the press once the box has closed,
// with the release already gone to the box: a button left drawn pressed, a list opening.
class ModeCanceller : public QObject {
public:
    explicit ModeCanceller(QCoreApplication& application);

    // Delivers one event with deliver(), noting a mouse press on its way to a control.
    template <typename Delivery> bool Deliver(QObject* receiver, QEvent* event, Delivery deliver) {
        const InFlight press(*this, receiver, event);
        return deliver();
    }

    void CancelMode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class InFlight {
    public:
        InFlight(ModeCanceller& owner, QObject* receiver, QEvent* event);
        ~InFlight();
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;

    private:
        ModeCanceller& owner_;
        QEvent* event_;
        QEvent* outer_;
    };

    QEvent* press_ = nullptr;
    QEvent* dropped_ = nullptr;
};

} // namespace timer
