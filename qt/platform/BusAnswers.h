#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace timer {

// Whether the bus daemon at a D-Bus address answers, found without waiting. Qt's first use of
// a bus connects to it and waits for the daemon there, however long it takes: a daemon that
// has stalled would hold the window up. This opens the daemon's socket and starts the
// handshake; `answered` runs on the caller's thread with true once the daemon replies, false
// when it cannot be reached or says nothing within the deadline. Addresses of other
// transports than Unix sockets cannot be tried and count as answering. Nothing runs once
// `context` is gone.
void WhenBusAnswers(const QString& address, QObject& context, std::function<void(bool)> answered);

// Where the system bus is: DBUS_SYSTEM_BUS_ADDRESS, else the standard place.
QString SystemBusAddress();

} // namespace timer
