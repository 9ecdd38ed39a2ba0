/*
 * Forwards each operation to the matching POSIX or standard library call and turns the outcome
 * into a SysResult. Result does that conversion for the system calls, and RealSystemCalls hands
 * out the one shared object. Interrupted calls and short reads or writes are passed on as they
 * are, so repeating them is up to the caller.
 */
#include "SystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace timer {
namespace {

// The call is made as this function's argument, so errno is read before another call can overwrite
// it. Success sets the error to 0, as a successful call may leave an old number in errno.
SysResult Result(long value) {
    return value < 0 ? SysResult{-1, errno} : SysResult{value, 0};
}

class PosixCalls final : public SystemCalls {
public:
    SysResult Open(const std::string& path, int flags, mode_t mode) override {
        // The system uses the mode only when the flags can create a file.
        return Result(::open(path.c_str(), flags, mode));
    }
    SysResult Close(int fd) override { return Result(::close(fd)); }
    SysResult Read(int fd, char* buffer, std::size_t size) override {
        return Result(::read(fd, buffer, size));
    }
    SysResult Write(int fd, const char* data, std::size_t size) override {
        return Result(::write(fd, data, size));
    }
    SysResult Fsync(int fd) override { return Result(::fsync(fd)); }
    SysResult Fchmod(int fd, mode_t mode) override { return Result(::fchmod(fd, mode)); }
    SysResult Fstat(int fd, struct stat& info) override { return Result(::fstat(fd, &info)); }
    SysResult Lstat(const std::string& path, struct stat& info) override {
        return Result(::lstat(path.c_str(), &info));
    }
    SysResult ReadLink(const std::string& path, std::string& target) override {
        std::string buffer(256, '\0');
        for (;;) {
            // readlink adds no terminating zero and cuts a long target short without an error.
            const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
            if (length < 0) {
                return Result(-1);
            }
            // A full buffer may therefore hold a truncated target. One of exactly 256 bytes is
            // read again with room for 512, and only a length below the buffer's size is accepted.
            if (static_cast<std::size_t>(length) < buffer.size()) {
                buffer.resize(static_cast<std::size_t>(length));
                target = std::move(buffer);
                return {length, 0};
            }
            buffer.resize(buffer.size() * 2);
        }
    }
    SysResult Mkdir(const std::string& path, mode_t mode) override {
        return Result(::mkdir(path.c_str(), mode));
    }
    SysResult Rename(const std::string& from, const std::string& to) override {
        return Result(::rename(from.c_str(), to.c_str()));
    }
    SysResult Unlink(const std::string& path) override { return Result(::unlink(path.c_str())); }
    SysResult Flock(int fd, int operation) override { return Result(::flock(fd, operation)); }
    std::chrono::steady_clock::time_point Now() override {
        return std::chrono::steady_clock::now();
    }
    void Sleep(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }
    void Warn(std::string_view line) override {
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
};

} // namespace

SystemCalls& RealSystemCalls() {
    // Made on first use and kept until the program ends, so stores can hold a reference to it; it
    // has no state of its own to share.
    static PosixCalls calls;
    return calls;
}

} // namespace timer
