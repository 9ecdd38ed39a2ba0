#pragma once

#include <thread>

namespace timer {

// Connects to the session bus on a thread of its own, from its making, while the window is
// made. Qt's accessibility bridge asks for that bus on the form's thread as the first control
// reports a change (the format list its first row), and the connection, a handshake with the
// daemon, held the form's making up for about a millisecond. Asked for there again, the bus is
// found connected, or being connected, and waited for only for what is left. Made after the
// application object; the connection ends before this does.
class SessionBusAhead {
public:
    SessionBusAhead();
    ~SessionBusAhead();
    SessionBusAhead(const SessionBusAhead&) = delete;
    SessionBusAhead& operator=(const SessionBusAhead&) = delete;

private:
    std::thread connecting_;
};

} // namespace timer
