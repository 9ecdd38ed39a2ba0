#pragma once

#include "PointerButtons.h"

#include <optional>

namespace timer::testing {

// The pointer as the test holds it, and how often the program has looked at it.
struct Pointer {
    std::optional<bool> firstButtonDown;
    int looks = 0;
};

// A pointer the test speaks for.
class FakePointerButtons final : public PointerButtons {
public:
    explicit FakePointerButtons(Pointer& pointer) : pointer_(pointer) {}

    std::optional<bool> FirstButtonDown() override {
        ++pointer_.looks;
        return pointer_.firstButtonDown;
    }

private:
    Pointer& pointer_;
};

} // namespace timer::testing
