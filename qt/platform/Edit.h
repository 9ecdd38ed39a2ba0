#pragma once

#include <QObject>

#include <functional>
#include <string>

class QLineEdit;

namespace timer {

// A one-line edit control with the events of an edit component: every typed character
// passes OnKeyPress first (see KeyPress.h), and OnExit runs when the focus moves to another
// control of the same window; switching to another program and back, or opening the
// field's own menu, is not leaving. Keyboard focus by Tab or by program selects the whole
// text; a click places the caret. An exit that fails leaves the focus in the field. Screen
// readers hear of the focus before the selection, and of no text set unchanged. The field takes
// a text of any length.
class TEdit : public QObject {
public:
    explicit TEdit(QLineEdit& edit);

    std::string Text() const;
    void SetText(const std::string& text);

    std::function<void(char& key)> OnKeyPress;
    std::function<void()> OnExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectAll();
    void Exit();

    QLineEdit& edit_;
};

} // namespace timer
