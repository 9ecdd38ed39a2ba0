#pragma once

#include "AccessibleTextWidget.h"

class QComboBox;

namespace timer {

// A drop-down list that cannot be typed into, as screen readers should know it: its name is
// what it is for (its accessible name) and its value is the row shown. Qt's own interface
// takes the row shown for the name on Linux, expecting a label beside the list to name it;
// a list without a name still gets that. The row shown is also the list's text, which is
// where the readers on the accessibility bus look for the value of a list.
class AccessibleNamedList : public AccessibleTextWidget {
public:
    explicit AccessibleNamedList(QComboBox* list);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    using AccessibleTextWidget::text;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

    // The row shown is read-only text, with the caret at its end and nothing selected.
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

protected:
    QString ShownText() const override;

private:
    QComboBox& List() const;

    QString shown_;
};

} // namespace timer
