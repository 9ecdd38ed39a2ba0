#pragma once

#include <QRect>
#include <QWidget>

namespace timer {

// The base of the program's windows: a letter alone clicks the button it marks while a
// button has the focus (with Alt, Qt's own mnemonics do it anywhere), and the outer
// bounds stay known after the window has closed.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr) : QWidget(parent) {}

    // Left, top, width and height of the window with its frame, in screen pixels.
    QRect OuterBounds() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect boundsAtClose_;
};

} // namespace timer
