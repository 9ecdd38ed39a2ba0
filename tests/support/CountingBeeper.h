#pragma once

#include "FormServices.h"

namespace timer::testing {

// Listens to the beeps instead of the speakers.
class CountingBeeper final : public Beeper {
public:
    void Prepare() override { ++prepared; }
    void Beep() override { ++beeps; }

    int prepared = 0;
    int beeps = 0;
};

} // namespace timer::testing
