/*
 * Presents a combo box to screen readers as one line of read-only text with a popup below it.
 * Reads go to the combo box at the time of asking; only the last row announced is remembered, for
 * the change event. Each change of row sends a text event and then a caret event. The popup's view
 * is the single child, and the show-menu action opens or closes it.
 */
#include "AccessibleNamedList.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace timer {

AccessibleNamedList::AccessibleNamedList(QComboBox* list)
    : AccessibleTextWidget(list, QAccessible::ComboBox), shown_(list->currentText()) {
    // Its text is replaced with each new row, the caret left at its end as in an edit
    // control whose text is set; readers read the line the caret moved to.
    QObject::connect(list, &QComboBox::currentTextChanged, list, [this](const QString& row) {
        // The combo box already holds the new row when this runs, so the old text has to come from
        // shown_. Going from "Low" to "High" reports "Low" replaced by "High" at 0, with the caret
        // at 4.
        QAccessibleTextUpdateEvent changed(widget(), 0, shown_, row);
        changed.setCursorPosition(static_cast<int>(row.size()));
        shown_ = row;
        QAccessible::updateAccessibility(&changed);
        QAccessibleTextCursorEvent caret(widget(), static_cast<int>(row.size()));
        QAccessible::updateAccessibility(&caret);
    });
}

QComboBox& AccessibleNamedList::List() const {
    return *static_cast<QComboBox*>(widget());
}

QString AccessibleNamedList::ShownText() const {
    return List().currentText();
}

QAccessible::State AccessibleNamedList::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // Whether the popup is open is read from its view each time, so no flag can fall out of step
    // with it.
    state.expanded = List().view()->isVisible();
    state.collapsed = !state.expanded;
    state.readOnly = true;
    return state;
}

QString AccessibleNamedList::text(QAccessible::Text kind) const {
    // The value is the row in every case; the row serves as the name too only while no accessible
    // name is set.
    if (kind == QAccessible::Value ||
        (kind == QAccessible::Name && List().accessibleName().isEmpty())) {
        return List().currentText();
    }
    return QAccessibleWidget::text(kind);
}

// The rows, as the list Qt opens shows them.
int AccessibleNamedList::childCount() const {
    return 1;
}

QAccessibleInterface* AccessibleNamedList::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(List().view()) : nullptr;
}

int AccessibleNamedList::indexOfChild(const QAccessibleInterface* child) const {
    // Compares the widgets behind the interfaces, not the interface pointers.
    return child != nullptr && child->object() == List().view() ? 0 : -1;
}

QStringList AccessibleNamedList::actionNames() const {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void AccessibleNamedList::doAction(const QString& action) {
    if (action != showMenuAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    // The one action works as a toggle, going by whether the popup is visible now.
    if (List().view()->isVisible()) {
        List().hidePopup();
    } else {
        List().showPopup();
    }
}

int AccessibleNamedList::cursorPosition() const {
    return characterCount();
}

// The caret is derived from the text's length, so requests to move it, like those to select below,
// are ignored.
void AccessibleNamedList::setCursorPosition(int) {}

void AccessibleNamedList::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int AccessibleNamedList::selectionCount() const {
    return 0;
}

void AccessibleNamedList::addSelection(int, int) {}

void AccessibleNamedList::removeSelection(int) {}

void AccessibleNamedList::setSelection(int, int, int) {}

QRect AccessibleNamedList::characterRect(int) const {
    return {};
}

int AccessibleNamedList::offsetAtPoint(const QPoint&) const {
    // No character places are told, so no point matches an offset.
    return -1;
}

void AccessibleNamedList::scrollToSubstring(int, int) {}

} // namespace timer
