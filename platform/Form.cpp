#include "Form.h"

#include "Actions.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace timer {

QRect TForm::OuterBounds() const {
    if (isVisible() || !boundsAtClose_.isValid()) {
        return frameGeometry();
    }
    return boundsAtClose_;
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

// Hiding a closed window may drop its frame; keep the bounds it had while it was shown.
void TForm::closeEvent(QCloseEvent* event) {
    boundsAtClose_ = frameGeometry();
    QWidget::closeEvent(event);
}

} // namespace timer
