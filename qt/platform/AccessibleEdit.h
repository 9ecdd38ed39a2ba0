#pragma once

#include "AccessibleTextWidget.h"

class QLineEdit;

namespace timer {

// A one-line edit field as screen readers should read it. Qt's own interface tells the field's
// text as a run of attributes that ends where it starts; a reader that goes through a line
// run by run (Orca does, to pick each run's language) then finds nothing in it, and on focus
// says the field's name and "selected" without the text. Here the whole text is one run
// (AccessibleTextWidget); all else is what the field tells through its public functions.
class AccessibleEdit : public AccessibleTextWidget, public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEdit(QLineEdit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    using AccessibleTextWidget::text;

    // The caret and the one selection of the text as shown (masked in a password field).
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // Changes as a paste makes them: the whole new text is set, without the key filter.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QString ShownText() const override;

private:
    QLineEdit& Edit() const;
};

} // namespace timer
