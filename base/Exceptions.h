#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace timer {

// The root of every error the program raises; what() is the text the error box shows.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised to end a handler without telling the user anything.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// No tick source could be had from the system.
class ENoTimers : public EOutOfResources {
public:
    ENoTimers() : EOutOfResources("Not enough timers available") {}
};

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// Replaces the first "%s" of a message pattern; the patterns here carry exactly one.
std::string FormatPattern(std::string_view pattern, std::string_view argument);

} // namespace timer
