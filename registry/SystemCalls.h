#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace timer {

// What one system call gave: its result, or the error number it reported. The number is
// taken straight after the call, so nothing that runs later (a close, a destructor) can
// change it.
struct SysResult {
    long value = 0;
    int error = 0;
    bool Failed() const { return error != 0; }
};

// Every system call the settings file makes, in one place, so that tests can put their own
// in its stead: interrupted calls, short writes, a full disk, a failing fsync or rename, a
// lock that is never given up, the clock that limits the wait for it, and the line on
// stderr that tells of a save that succeeded with a flaw.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual SysResult Open(const std::string& path, int flags, mode_t mode) = 0;
    virtual SysResult Close(int fd) = 0;
    virtual SysResult Read(int fd, char* buffer, std::size_t size) = 0;
    virtual SysResult Write(int fd, const char* data, std::size_t size) = 0;
    virtual SysResult Fsync(int fd) = 0;
    virtual SysResult Fchmod(int fd, mode_t mode) = 0;
    virtual SysResult Fstat(int fd, struct stat& info) = 0;
    virtual SysResult Lstat(const std::string& path, struct stat& info) = 0;
    virtual SysResult ReadLink(const std::string& path, std::string& target) = 0;
    virtual SysResult Mkdir(const std::string& path, mode_t mode) = 0;
    virtual SysResult Rename(const std::string& from, const std::string& to) = 0;
    virtual SysResult Unlink(const std::string& path) = 0;
    virtual SysResult Flock(int fd, int operation) = 0;
    virtual std::chrono::steady_clock::time_point Now() = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    virtual void Warn(std::string_view line) = 0;
};

// The system's own calls.
SystemCalls& RealSystemCalls();

} // namespace timer
