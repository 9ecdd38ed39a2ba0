#pragma once

#include <QObject>

class QWidget;

namespace timer {

// What the form description gives that Qt's widgets have no property for, applied as the
// description sets it on the window or a control, for as long as this watch lives: a font
// given by its character height in pixels ("fontPixelHeight") takes the points those pixels
// make on the window's screen, and a list's rows are "itemHeight" pixels tall (taller only
// when its font needs more). Applied at once rather than once the form is built, the
// window's font is the one its controls are made in: an edit field measures its text as it
// is made, and each font a control measures in costs a font match of its own at start-up.
class DesignPropertyWatch final : public QObject {
public:
    // Made before the description is built on the form.
    explicit DesignPropertyWatch(QWidget& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& form_;
};

} // namespace timer
