#include "MessageBeep.h"

#include <QApplication>

#include <canberra.h>

#include <string>

namespace timer {
namespace {

// One context for the whole run: opening a connection to the sound server per beep
// would cost more than the tick itself, and destroying it cuts the sound short.
ca_context* SoundContext() {
    static ca_context* context = [] {
        ca_context* created = nullptr;
        if (ca_context_create(&created) != CA_SUCCESS) {
            return static_cast<ca_context*>(nullptr);
        }
        ca_context_change_props(created, CA_PROP_APPLICATION_NAME, "Timer", nullptr);
        return created;
    }();
    return context;
}

// Our own short beep, for desktops whose sound theme has no "bell".
const std::string& OwnBeep() {
    static const std::string path =
        (QCoreApplication::applicationDirPath() + "/../share/com.quorvane.Timer/timer-beep.wav")
            .toStdString();
    return path;
}

int PlaySound(ca_context* context) {
    const int played = ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell",
                                       CA_PROP_EVENT_DESCRIPTION, "Timer alarm", nullptr);
    if (played != CA_ERROR_NOTFOUND) {
        return played;
    }
    return ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, OwnBeep().c_str(),
                           CA_PROP_EVENT_DESCRIPTION, "Timer alarm", nullptr);
}

std::function<void(unsigned)>& Hook() {
    static std::function<void(unsigned)> hook;
    return hook;
}

} // namespace

void SetMessageBeepHook(std::function<void(unsigned type)> hook) {
    Hook() = std::move(hook);
}

void MessageBeep(unsigned type) {
    if (Hook()) {
        Hook()(type);
        return;
    }
    ca_context* context = SoundContext();
    if (context == nullptr || PlaySound(context) != CA_SUCCESS) {
        QApplication::beep();
    }
}

} // namespace timer
