#pragma once

#include <cstdlib>
#include <memory>

namespace timer {

// A reply of xcb's, which the caller frees with free().
struct FreeX11Reply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using X11Reply = std::unique_ptr<T, FreeX11Reply>;

} // namespace timer
