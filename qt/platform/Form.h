#pragma once

#include "WindowFrame.h"

#include <QRect>
#include <QWidget>

#include <functional>

namespace timer {

// What decides when a window the program shows is shown: its placement may hold the first
// showing back until the window manager has told the frame.
class ShowingGate {
public:
    virtual ~ShowingGate() = default;
    // At a showing the program asks for: true when it is held back; `show` then shows the
    // window once it may be.
    virtual bool HoldShowing(std::function<void()> show) = 0;
    // The program hides or closes the window: a held showing does not go on. True if one was
    // held.
    virtual bool DropHeldShowing() = 0;
    virtual bool ShowingHeld() const = 0;
};

// The base of the program's windows: a letter alone clicks the button it marks while a
// button has the focus (with Alt, Qt's own mnemonics do it anywhere), the frame is known as
// the window manager tells it, and the showing goes through the gate its placement sets.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr) : QWidget(parent), frame_(*this) {}

    TWindowFrame& Frame() { return frame_; }
    void SetShowingGate(ShowingGate& gate) { gate_ = &gate; }
    // Asked to be shown, but not yet: a close request must still end the run.
    bool ShowingHeld() const { return gate_ != nullptr && gate_->ShowingHeld(); }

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
    ShowingGate* gate_ = nullptr;
};

} // namespace timer
