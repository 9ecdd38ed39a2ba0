/*
 * Implements the text reading that the controls share, on top of Qt's widget interface. Everything
 * here is computed from ShownText at the time of the call, so offsets refer to the text shown at
 * that moment.
 */
#include "AccessibleTextWidget.h"

#include <algorithm>

namespace timer {

AccessibleTextWidget::AccessibleTextWidget(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

void* AccessibleTextWidget::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        // The cast to the exact base matters: the pointer leaves as void*, and the text interface
        // lies at its own address within the object.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleTextWidget::text(int startOffset, int endOffset) const {
    const QString shown = ShownText();
    if (endOffset < 0 || endOffset > shown.size()) {
        endOffset = static_cast<int>(shown.size());
    }
    // The end is settled first, as the start's upper limit. In "Hello", 1 to -1 gives "ello" and 7
    // to 9 gives an empty text.
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

int AccessibleTextWidget::characterCount() const {
    return static_cast<int>(ShownText().size());
}

QString AccessibleTextWidget::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace timer
