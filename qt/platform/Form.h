#pragma once

#include "WindowFrame.h"

#include <QRect>
#include <QWidget>

namespace timer {

// The base of the program's windows: a letter alone clicks the button it marks while a
// button has the focus (with Alt, Qt's own mnemonics do it anywhere), the frame is known as
// the window manager tells it, and the first showing waits until it has told it.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr) : QWidget(parent), frame_(*this) {}

    TWindowFrame& Frame() { return frame_; }

    // The frame round the client area, in logical pixels.
    QMargins LogicalFrameMargins() const;
    // Left, top, width and height of the window with its frame, in logical pixels.
    QRect OuterRect() const;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TWindowFrame frame_;
};

} // namespace timer
