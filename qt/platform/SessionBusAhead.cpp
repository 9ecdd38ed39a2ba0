#include "SessionBusAhead.h"

#include <QDBusConnection>

#include <system_error>

namespace timer {

SessionBusAhead::SessionBusAhead() {
    try {
        connecting_ = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error&) {
        // No thread to be had: the bus is connected where it is first asked for.
    }
}

SessionBusAhead::~SessionBusAhead() {
    if (connecting_.joinable()) {
        connecting_.join();
    }
}

} // namespace timer
