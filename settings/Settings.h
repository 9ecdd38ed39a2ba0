#pragma once

#include <QRect>

namespace timer {

class Countdown;
class TElasticForm;

// The reset time, the format row and the window's bounds, carried from one run to the
// next under HKEY_CURRENT_USER\SOFTWARE\Quorvane\Timer. Errors are raised, not caught:
// whatever was read before one stays in place.
void LoadSettings(Countdown& countdown, TElasticForm& elasticForm);
void SaveSettings(const Countdown& countdown, const QRect& outerBounds);

} // namespace timer
