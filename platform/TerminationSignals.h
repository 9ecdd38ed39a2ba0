#pragma once

class QWidget;

namespace timer {

// SIGTERM, SIGINT and SIGHUP close the window the way its close box does, so whatever
// closing does (saving the settings) happens on a logout or a kill too.
void CloseOnTerminationSignals(QWidget& window);

} // namespace timer
