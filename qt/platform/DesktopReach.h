#pragma once

#include <optional>
#include <string>

namespace timer {

// Whether the program can reach a desktop. Qt aborts when none of the displays it is pointed at
// can be opened; the program ends instead with one line that names them, and status 1.

// The line to end with before anything is tried, when the environment names no display at all.
std::optional<std::string> NoDesktopNamed();

// Watches the application object being made, from this object's construction to End(). If Qt
// fails there and every display it could have used is found closed on a try of our own, the
// process ends with the line naming them and status 1. Qt's messages meanwhile are held back in
// their link of the chain (MessageChain.h): passed on at End(), or before Qt's own abort when
// its failure has another cause.
class DesktopOpeningWatch {
public:
    DesktopOpeningWatch();
    ~DesktopOpeningWatch();
    DesktopOpeningWatch(const DesktopOpeningWatch&) = delete;
    DesktopOpeningWatch& operator=(const DesktopOpeningWatch&) = delete;

    void End();

private:
    bool watching_ = true;
};

} // namespace timer
