#include "Edit.h"

#include "Dispatch.h"
#include "KeyPress.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace timer {
namespace {

// Focus that comes with the window or from the field's own menu, or by a click, leaves the
// selection as it was.
bool FromKeyboardOrProgram(Qt::FocusReason reason) {
    return reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::PopupFocusReason;
}

bool LeavesTheWindow(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

TEdit::TEdit(QLineEdit& edit) : QObject(&edit), edit_(edit) {
    edit_.installEventFilter(this);
    timer::OnKeyPress(edit_, [this](char& key) {
        if (OnKeyPress) {
            OnKeyPress(key);
        }
    });
}

std::string TEdit::Text() const {
    return edit_.text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    edit_.setText(QString::fromStdString(text));
}

bool TEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &edit_) {
        if (event->type() == QEvent::FocusIn &&
            FromKeyboardOrProgram(static_cast<QFocusEvent*>(event)->reason())) {
            edit_.selectAll();
        } else if (event->type() == QEvent::FocusOut &&
                   !LeavesTheWindow(static_cast<QFocusEvent*>(event)->reason())) {
            Exit();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TEdit::Exit() {
    if (!OnExit || Dispatch(OnExit) || !edit_.isVisible()) {
        return;
    }
    // A text that could not be applied stays open for correction.
    QTimer::singleShot(0, &edit_, [this] { edit_.setFocus(Qt::OtherFocusReason); });
}

} // namespace timer
