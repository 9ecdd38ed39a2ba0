/*
 * Gives a widget its frame in logical pixels, a showing that a gate may delay, and letters that
 * click buttons. The gate either lets a showing happen at once or takes a callback for later;
 * hiding or closing drops it.
 */
#include "Form.h"

#include "Actions.h"
#include "StartPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace timer {

QMargins TForm::LogicalFrameMargins() const {
    const QMargins device = frame_.DeviceMargins();
    // At a pixel ratio of 2, a top margin of 60 device pixels becomes 30 logical ones, the unit of
    // geometry().
    const elastic::Frame frame = elastic::ToLogical(
        elastic::Frame{device.left(), device.top(), device.right(), device.bottom()},
        screen() != nullptr ? screen()->devicePixelRatio() : 1.0);
    return {frame.left, frame.top, frame.right, frame.bottom};
}

QRect TForm::OuterRect() const {
    return geometry().marginsAdded(LogicalFrameMargins());
}

void TForm::setVisible(bool visible) {
    // The held callback calls QWidget's version directly: through this override it would ask the
    // gate again.
    if (gate_ != nullptr) {
        if (!visible) {
            gate_->DropHeldShowing();
        } else if (!isVisible() && gate_->HoldShowing([this] { QWidget::setVisible(true); })) {
            return;
        }
    }
    QWidget::setVisible(visible);
}

// A window closed while its showing is held is never shown; Qt ends the run only when a shown
// window closes, so this closing ends it as that one would.
void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (gate_ != nullptr && gate_->DropHeldShowing() && QGuiApplication::quitOnLastWindowClosed() &&
        testAttribute(Qt::WA_QuitOnClose)) {
        // Runs from the event loop, once this close event has been handled.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool buttonFocused = qobject_cast<QPushButton*>(focusWidget()) != nullptr;
    if (buttonFocused && event->modifiers() == Qt::NoModifier) {
        if (QPushButton* button = ButtonForAccessLetter(*this, event->key())) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace timer
