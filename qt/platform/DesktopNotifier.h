#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace timer {

// What the window needs of the desktop's notifications: one notice at a time, with one
// action, taken back by the program when it is no longer true.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    // Shows the notice, in place of one still shown. OnAction runs when the user picks
    // its action.
    virtual void Show(const QString& summary, const QString& body, const QString& actionLabel) = 0;
    // Takes the notice back, if one is shown or on its way.
    virtual void Withdraw() = 0;

    std::function<void()> OnAction;
};

// The desktop's notification service on the session bus. Without a bus or a service the
// notices go nowhere, silently; nothing ever waits for the service.
std::unique_ptr<DesktopNotifier> MakeDesktopNotifier();

} // namespace timer
