#pragma once

#include "SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace timer::testing {

// The system's own calls with the faults a test asks for: a call that fails with an error
// number (on a path, or a descriptor opened on one, ending as given), every call that a
// signal can interrupt interrupted once first, writes that take only a few bytes, a machine
// that stops after a number of calls, and a clock that moves only when the code under test
// sleeps. Warnings are kept, not printed.
class FaultySystemCalls : public SystemCalls {
public:
    enum class Call {
        Open,
        Close,
        Read,
        Write,
        Fsync,
        Fchmod,
        Fstat,
        Lstat,
        ReadLink,
        Mkdir,
        Rename,
        Unlink,
        Flock
    };

    // The call fails with `error` where its path ends with `pathEnd`, `times` times
    // (-1: always).
    void Fail(Call call, int error, std::string pathEnd = "", int times = -1) {
        faults_.push_back({call, error, std::move(pathEnd), times});
    }
    // Calls that reached the system, by kind.
    int Count(Call call) const {
        const auto found = counts_.find(call);
        return found == counts_.end() ? 0 : found->second;
    }

    bool interruptEachCallOnce = false;
    std::size_t mostBytesPerWrite = std::numeric_limits<std::size_t>::max();
    // After this many calls have reached the system, every call fails with EIO and changes
    // nothing, as if the power had gone there; -1: never.
    int callsBeforeTheStop = -1;
    std::chrono::milliseconds slept{0};
    std::vector<std::string> warnings;

    SysResult Open(const std::string& path, int flags, mode_t mode) override {
        if (auto fault = Fault(Call::Open, path)) {
            return *fault;
        }
        const SysResult opened = real_.Open(path, flags, mode);
        if (!opened.Failed()) {
            paths_[static_cast<int>(opened.value)] = path;
        }
        return opened;
    }
    SysResult Close(int fd) override {
        const std::string path = paths_[fd];
        paths_.erase(fd);
        if (auto fault = Fault(Call::Close, path)) {
            real_.Close(fd);
            return *fault;
        }
        return real_.Close(fd);
    }
    SysResult Read(int fd, char* buffer, std::size_t size) override {
        if (auto fault = Fault(Call::Read, paths_[fd])) {
            return *fault;
        }
        return real_.Read(fd, buffer, size);
    }
    SysResult Write(int fd, const char* data, std::size_t size) override {
        if (auto fault = Fault(Call::Write, paths_[fd])) {
            return *fault;
        }
        if (mostBytesPerWrite == 0) {
            return {0, 0};
        }
        return real_.Write(fd, data, std::min(size, mostBytesPerWrite));
    }
    SysResult Fsync(int fd) override {
        if (auto fault = Fault(Call::Fsync, paths_[fd])) {
            return *fault;
        }
        return real_.Fsync(fd);
    }
    SysResult Fchmod(int fd, mode_t mode) override {
        if (auto fault = Fault(Call::Fchmod, paths_[fd])) {
            return *fault;
        }
        return real_.Fchmod(fd, mode);
    }
    SysResult Fstat(int fd, struct stat& info) override {
        if (auto fault = Fault(Call::Fstat, paths_[fd])) {
            return *fault;
        }
        return real_.Fstat(fd, info);
    }
    SysResult Lstat(const std::string& path, struct stat& info) override {
        if (auto fault = Fault(Call::Lstat, path)) {
            return *fault;
        }
        return real_.Lstat(path, info);
    }
    SysResult ReadLink(const std::string& path, std::string& target) override {
        if (auto fault = Fault(Call::ReadLink, path)) {
            return *fault;
        }
        return real_.ReadLink(path, target);
    }
    SysResult Mkdir(const std::string& path, mode_t mode) override {
        if (auto fault = Fault(Call::Mkdir, path)) {
            return *fault;
        }
        return real_.Mkdir(path, mode);
    }
    SysResult Rename(const std::string& from, const std::string& to) override {
        if (auto fault = Fault(Call::Rename, to)) {
            return *fault;
        }
        return real_.Rename(from, to);
    }
    SysResult Unlink(const std::string& path) override {
        if (auto fault = Fault(Call::Unlink, path)) {
            return *fault;
        }
        return real_.Unlink(path);
    }
    SysResult Flock(int fd, int operation) override {
        if (auto fault = Fault(Call::Flock, paths_[fd])) {
            return *fault;
        }
        return real_.Flock(fd, operation);
    }
    std::chrono::steady_clock::time_point Now() override {
        return std::chrono::steady_clock::time_point{} + slept;
    }
    void Sleep(std::chrono::milliseconds duration) override { slept += duration; }
    void Warn(std::string_view line) override { warnings.emplace_back(line); }

private:
    struct Planned {
        Call call;
        int error;
        std::string pathEnd;
        int times;
    };

    static bool Interruptible(Call call) {
        return call == Call::Open || call == Call::Read || call == Call::Write ||
               call == Call::Fsync || call == Call::Flock;
    }

    // The fault this call meets, if any; otherwise the call is counted as made.
    std::optional<SysResult> Fault(Call call, const std::string& path) {
        if (interruptEachCallOnce && Interruptible(call)) {
            bool& interrupted = interrupted_[call];
            interrupted = !interrupted;
            if (interrupted) {
                return SysResult{-1, EINTR};
            }
        }
        if (callsBeforeTheStop >= 0 && made_ >= callsBeforeTheStop) {
            return SysResult{-1, EIO};
        }
        for (Planned& planned : faults_) {
            if (planned.call == call && planned.times != 0 && path.ends_with(planned.pathEnd)) {
                if (planned.times > 0) {
                    --planned.times;
                }
                return SysResult{-1, planned.error};
            }
        }
        ++counts_[call];
        ++made_;
        return std::nullopt;
    }

    SystemCalls& real_ = RealSystemCalls();
    std::vector<Planned> faults_;
    std::map<Call, int> counts_;
    std::map<Call, bool> interrupted_;
    std::map<int, std::string> paths_;
    int made_ = 0;
};

} // namespace timer::testing
