#pragma once

#include "ElasticScaling.h"

// The timer window's design as its scaling component places it: the size of a maximised
// window on the display it was designed on, and the window's outer bounds there. The
// controls, client size and fonts come from TimerUnit.ui.
namespace timer::design {

inline constexpr elastic::Size kScreen{1032, 746};
inline constexpr elastic::Bounds kFormBounds{192, 109, 233, 160};

} // namespace timer::design
