/*
 * Answers a screen reader's questions about a line edit straight from the live widget, keeping no
 * copy of its text or caret. The base class serves plain text reads and calls back into ShownText
 * for what to read. Edits from the reader, deletions and insertions included, all end in
 * replaceText, which sets the field's text anew. Positions are converted between the field's own
 * coordinates and the screen's on the way out and in.
 */
#include "AccessibleEdit.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace timer {

AccessibleEdit::AccessibleEdit(QLineEdit* edit)
    : AccessibleTextWidget(edit, QAccessible::EditableText) {}

QLineEdit& AccessibleEdit::Edit() const {
    // The constructor takes nothing but a QLineEdit, so this cast holds for the object's whole
    // life.
    return *static_cast<QLineEdit*>(widget());
}

QString AccessibleEdit::ShownText() const {
    // The displayed text, not text(): a password field then hands out its mask characters and not
    // what was typed.
    return Edit().displayText();
}

void* AccessibleEdit::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return AccessibleTextWidget::interface_cast(type);
}

QAccessible::State AccessibleEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Edit().isReadOnly();
    state.editable = !state.readOnly;
    // Any echo mode but Normal counts as a password, including the one that shows nothing at all.
    state.passwordEdit = Edit().echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

QString AccessibleEdit::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return Edit().displayText();
    }
    const QString told = QAccessibleWidget::text(kind);
    // An explicit description wins; the placeholder stands in only when there is none.
    return told.isEmpty() && kind == QAccessible::Description ? Edit().placeholderText() : told;
}

void AccessibleEdit::setText(QAccessible::Text kind, const QString& text) {
    if (kind == QAccessible::Value) {
        Edit().setText(text);
    } else {
        QAccessibleWidget::setText(kind, text);
    }
}

int AccessibleEdit::cursorPosition() const {
    return Edit().cursorPosition();
}

void AccessibleEdit::setCursorPosition(int position) {
    Edit().setCursorPosition(position);
}

void AccessibleEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    // A field has at most one selection, so any index but 0 reads as the empty range 0 to 0.
    const bool selected = selectionIndex == 0 && Edit().hasSelectedText();
    *startOffset = selected ? Edit().selectionStart() : 0;
    *endOffset = selected ? Edit().selectionEnd() : 0;
}

int AccessibleEdit::selectionCount() const {
    return Edit().hasSelectedText() ? 1 : 0;
}

void AccessibleEdit::addSelection(int startOffset, int endOffset) {
    // With room for one selection, adding one replaces the one before.
    setSelection(0, startOffset, endOffset);
}

void AccessibleEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Edit().deselect();
    }
}

void AccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // Qt takes a start and a length: offsets 2 and 5 select three characters from 2.
        Edit().setSelection(startOffset, endOffset - startOffset);
    }
}

// The field tells where its caret is drawn, centred on the caret; a character's place is
// counted from there, over the text between, so that scrolling and alignment are included.
QRect AccessibleEdit::characterRect(int offset) const {
    const QString shown = Edit().displayText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QRect caret = Edit().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(Edit().font());
    const int caretOffset = Edit().cursorPosition();
    // With the caret at 5, character 2 lies left of it by the width of characters 2 to 4, and
    // character 7 lies right of it by the width of 5 and 6.
    const int between = metrics.horizontalAdvance(
        shown.mid(std::min(offset, caretOffset), std::abs(offset - caretOffset)));
    const int left = caret.center().x() + (offset < caretOffset ? -between : between);
    const QRect local(left, caret.top(), metrics.horizontalAdvance(shown.at(offset)),
                      caret.height());
    return local.translated(Edit().mapToGlobal(QPoint(0, 0)));
}

int AccessibleEdit::offsetAtPoint(const QPoint& point) const {
    return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
}

// The field scrolls to show its caret: moved to the end and then to the start, it shows
// as much of the range as fits.
void AccessibleEdit::scrollToSubstring(int startIndex, int endIndex) {
    Edit().setCursorPosition(endIndex);
    // The caret stays at startIndex afterwards.
    Edit().setCursorPosition(startIndex);
}

void AccessibleEdit::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void AccessibleEdit::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    // Replacing 0 to 2 of "12:30" with "5" gives "5:30". An empty range inserts and an empty text
    // deletes. It works on the real text, not the mask, and setText leaves the caret at the end.
    Edit().setText(Edit().text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace timer
