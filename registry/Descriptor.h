#pragma once

#include "SystemCalls.h"

#include <cerrno>
#include <utility>

namespace timer {

// A call that a signal interrupted is made again.
template <typename Call> SysResult Retrying(Call&& call) {
    for (;;) {
        const SysResult result = call();
        if (result.error != EINTR) {
            return result;
        }
    }
}

// An open file descriptor, closed when it goes out of scope or when told, saying how that
// went.
class Descriptor {
public:
    Descriptor(SystemCalls& system, SysResult opened)
        : system_(system), fd_(opened.Failed() ? -1 : static_cast<int>(opened.value)) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            system_.Close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // A close that a signal interrupted has closed all the same, and is not made again.
    SysResult Close() {
        const SysResult closed = system_.Close(std::exchange(fd_, -1));
        return closed.error == EINTR ? SysResult{} : closed;
    }

private:
    SystemCalls& system_;
    int fd_;
};

} // namespace timer
