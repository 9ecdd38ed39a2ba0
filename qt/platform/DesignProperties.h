#pragma once

class QWidget;

namespace timer {

// What the form description gives that Qt's widgets have no property for, applied once
// the form is built: a font given by its character height in pixels ("fontPixelHeight" on
// the window or a control) takes the points those pixels make on the window's screen, and
// a list's rows are "itemHeight" pixels tall (taller only when its font needs more).
void ApplyDesignProperties(QWidget& form);

} // namespace timer
