#pragma once

#include <QAccessibleWidget>
#include <QString>

namespace timer {

// A control whose text screen readers read, with Qt's widget interface for the rest: the text
// is the one the control shows, told as one run without attributes, so that a reader that goes
// through a line run by run finds all of it. Each control tells what it shows, and its caret,
// selection and places.
class AccessibleTextWidget : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessibleTextWidget(QWidget* widget, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType type) override;

    using QAccessibleWidget::text;
    // An end of -1, or past the text, is the text's end.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    virtual QString ShownText() const = 0;
};

} // namespace timer
