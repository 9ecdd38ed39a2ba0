#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace timer {

// How one step of a save went: done, or why not, naming the path it could not change.
struct FileStep {
    std::string failure;
    bool Done() const { return failure.empty(); }
};

// The system's own words for an error number.
inline std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// A step that failed on a path: "<path> cannot be <change>: <reason>".
inline FileStep CannotBe(const std::filesystem::path& path, std::string_view change,
                         std::string_view reason) {
    return {path.string() + " cannot be " + std::string(change) + ": " + std::string(reason)};
}

} // namespace timer
