/*
 * Replaces Qt's abort with a one-line message when no display can be opened. While a
 * DesktopOpeningWatch is active, Hold() collects Qt's messages; a fatal one makes ClosedDisplays()
 * try the displays Qt could have used. If all of them are closed the process ends there, otherwise
 * the held messages are passed on in their order. NoDesktopNamed() is a separate check that looks
 * only at the environment.
 */
#include "DesktopReach.h"

#include "MessageChain.h"
#include "ProgramIdentity.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace timer {
namespace {

std::string Lead() {
    return std::string(identity::kProduct) + " needs a desktop: ";
}

// The platforms Qt tries: those QT_QPA_PLATFORM lists, or its own choice, X11 with Wayland
// first where the session says it is one.
struct Platforms {
    bool x11 = false;
    bool wayland = false;
    bool other = false;
};

Platforms PlatformsQtTries() {
    Platforms platforms;
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (chosen.isEmpty()) {
        platforms.x11 = true;
        platforms.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                            qgetenv("XDG_SESSION_TYPE") == "wayland";
        return platforms;
    }
    // The entries are separated by semicolons, and what follows a colon is an option of the
    // platform. So "wayland-egl;xcb" sets both wayland and x11, while "offscreen" sets other.
    for (const QByteArray& entry : chosen.split(';')) {
        const QByteArray name = entry.split(':').constFirst();
        if (name == "xcb") {
            platforms.x11 = true;
        } else if (name.startsWith("wayland")) {
            platforms.wayland = true;
        } else {
            platforms.other = true;
        }
    }
    return platforms;
}

// Both open the display as Qt's back ends do, named by the environment.
bool X11DisplayOpens() {
    // xcb_connect() returns a connection object even when it fails, so the error has to be asked
    // for, and the object is released in both cases.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opens;
}

struct wl_display;

// The Wayland client library is loaded only here: Qt's Wayland back end needs it too, so where it
// is missing no Wayland display can be opened.
bool WaylandDisplayOpens() {
    void* library = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    const auto connect =
        reinterpret_cast<wl_display* (*)(const char*)>(::dlsym(library, "wl_display_connect"));
    const auto disconnect =
        reinterpret_cast<void (*)(wl_display*)>(::dlsym(library, "wl_display_disconnect"));
    // Connecting is tried only when the matching disconnect was found as well, so that an opened
    // display can be closed again.
    wl_display* display = connect != nullptr && disconnect != nullptr ? connect(nullptr) : nullptr;
    if (display != nullptr) {
        disconnect(display);
    }
    return display != nullptr;
}

// With DISPLAY set to ":5" this gives: X display ":5" (DISPLAY). With WAYLAND_DISPLAY unset, the
// fallback gives: Wayland display "wayland-0" (WAYLAND_DISPLAY is not set).
std::string Named(std::string_view kind, const char* variable, std::string_view fallback) {
    const char* value = std::getenv(variable);
    if (value == nullptr) {
        return std::string(kind) + " display" + std::string(fallback) + " (" + variable +
               " is not set)";
    }
    return std::string(kind) + " display \"" + value + "\" (" + variable + ")";
}

// The line naming every display Qt could have used, when none of them opens.
std::optional<std::string> ClosedDisplays() {
    const Platforms platforms = PlatformsQtTries();
    // A platform that is neither X11 nor Wayland is not tried here, so it cannot be said that
    // everything was closed.
    if (platforms.other) {
        return std::nullopt;
    }
    std::vector<std::string> closed;
    if (platforms.x11) {
        // One display that opens is enough to show that Qt failed for another reason, and no line
        // is given.
        if (X11DisplayOpens()) {
            return std::nullopt;
        }
        closed.push_back("the " + Named("X", "DISPLAY", ""));
    }
    if (platforms.wayland) {
        if (WaylandDisplayOpens()) {
            return std::nullopt;
        }
        closed.push_back("the " + Named("Wayland", "WAYLAND_DISPLAY", " \"wayland-0\""));
    }
    if (closed.size() == 1) {
        return Lead() + closed.front() + " could not be opened.\n";
    }
    if (closed.size() == 2) {
        return Lead() + "neither " + closed[0] + " nor " + closed[1] + " could be opened.\n";
    }
    return std::nullopt;
}

std::vector<QtMessage> held;

void PassOnHeld() {
    // The list is taken out before the loop, so a message held meanwhile cannot disturb the
    // iteration, and none is passed on twice.
    for (const QtMessage& message : std::exchange(held, {})) {
        PassOnAfter(MessageLink::DesktopOpening, message);
    }
}

void Hold(const QtMessage& message) {
    // The fatal message is stored as well, so PassOnHeld() below hands it on last, after those
    // that led up to it.
    held.push_back(message);
    if (message.type != QtFatalMsg) {
        return;
    }
    if (const std::optional<std::string> line = ClosedDisplays()) {
        std::fputs(line->c_str(), stderr);
        std::fflush(stderr);
        // Ends the process without running destructors or exit handlers, as the application object
        // is only half made; stderr is therefore flushed first.
        std::_Exit(1);
    }
    PassOnHeld();
}

} // namespace

std::optional<std::string> NoDesktopNamed() {
    // A variable that is set but empty counts as set here, which leaves the decision to the try at
    // opening.
    if (qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        return std::nullopt;
    }
    return Lead() + "no display was found (DISPLAY and WAYLAND_DISPLAY are not set).\n";
}

DesktopOpeningWatch::DesktopOpeningWatch() {
    SetMessageFilter(MessageLink::DesktopOpening, Hold);
}

DesktopOpeningWatch::~DesktopOpeningWatch() {
    End();
}

void DesktopOpeningWatch::End() {
    // End() may be called by hand and again by the destructor; the second call does nothing.
    if (!watching_) {
        return;
    }
    watching_ = false;
    // The filter is taken off before the held messages go out, so nothing new is added to a list
    // that no one would empty.
    SetMessageFilter(MessageLink::DesktopOpening, nullptr);
    PassOnHeld();
}

} // namespace timer
