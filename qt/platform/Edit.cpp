#include "Edit.h"

#include "KeyPress.h"
#include "RunHandler.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include <limits>

namespace timer {
namespace {

// While it lives, what the controls would tell assistive technologies goes nowhere.
class QuietAccessibility {
public:
    QuietAccessibility() : previous_(QAccessible::installUpdateHandler([](QAccessibleEvent*) {})) {}
    ~QuietAccessibility() { QAccessible::installUpdateHandler(previous_); }
    QuietAccessibility(const QuietAccessibility&) = delete;
    QuietAccessibility& operator=(const QuietAccessibility&) = delete;

private:
    QAccessible::UpdateHandler previous_;
};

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
    // A line edit cuts any text to 32767 characters, the one it is given included: a longer
    // reset time would come back from the editor shortened, changed without the user typing.
    edit_.setMaxLength(std::numeric_limits<int>::max());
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

// Setting the text tells screen readers of it even when it stays the same; told so while the
// field is about to get the focus, they would read it before they name the field.
void TEdit::SetText(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit_.text() != shown) {
        edit_.setText(shown);
    }
}

bool TEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &edit_) {
        if (event->type() == QEvent::FocusIn &&
            FromKeyboardOrProgram(static_cast<QFocusEvent*>(event)->reason())) {
            SelectAll();
        } else if (event->type() == QEvent::FocusOut &&
                   !LeavesTheWindow(static_cast<QFocusEvent*>(event)->reason())) {
            Exit();
        }
    }
    return QObject::eventFilter(watched, event);
}

// Qt tells of a focus change only once the field has handled it. A screen reader told of the
// selection first takes the field for focused already, reads the selection and then does not
// name the field. So the selection is made in silence and told once the focus change has been.
void TEdit::SelectAll() {
    {
        const QuietAccessibility quiet;
        edit_.selectAll();
    }
    QTimer::singleShot(0, this, [this] {
        if (!edit_.hasFocus()) {
            return;
        }
        QAccessibleTextSelectionEvent selection(&edit_, edit_.selectionStart(),
                                                edit_.selectionEnd());
        selection.setCursorPosition(edit_.cursorPosition());
        QAccessible::updateAccessibility(&selection);
    });
}

void TEdit::Exit() {
    if (!OnExit || RunHandler(OnExit) || !edit_.isVisible()) {
        return;
    }
    // A text that could not be applied stays open for correction.
    QTimer::singleShot(0, &edit_, [this] { edit_.setFocus(Qt::OtherFocusReason); });
}

} // namespace timer
