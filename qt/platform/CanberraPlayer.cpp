/*
 * Plays the alert sound through libcanberra, which is looked up at run time. Prepare() and Play()
 * both go through Loaded(), which does the loading on whichever call comes first and afterwards
 * hands back the same table of calls, or null.
 */
#include "CanberraPlayer.h"

#include "ProgramIdentity.h"

#include <dlfcn.h>

#include <utility>

namespace timer {
namespace {

template <typename Function> bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

} // namespace

CanberraPlayer::CanberraPlayer(std::string ownBeep) : ownBeep_(std::move(ownBeep)) {}

const CanberraPlayer::Library* CanberraPlayer::Loaded() {
    // tried_ is set before the attempt, so a failed load is not repeated: later calls get null at
    // once.
    if (!std::exchange(tried_, true)) {
        void* handle = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        // The chain stops at the first symbol that is missing, so create is called only when all
        // four pointers are set.
        loaded_ = handle != nullptr && Bind(handle, "ca_context_create", library_.create) &&
                  Bind(handle, "ca_context_change_props", library_.changeProps) &&
                  Bind(handle, "ca_context_open", library_.open) &&
                  Bind(handle, "ca_context_play", library_.play) &&
                  library_.create(&library_.context) == CA_SUCCESS;
        if (loaded_) {
            const std::string name(identity::kProduct);
            const std::string id(identity::kAppId);
            library_.changeProps(library_.context, CA_PROP_APPLICATION_NAME, name.c_str(),
                                 CA_PROP_APPLICATION_ID, id.c_str(), nullptr);
            library_.open(library_.context);
        }
    }
    return loaded_ ? &library_ : nullptr;
}

void CanberraPlayer::Prepare() {
    Loaded();
}

bool CanberraPlayer::Play() {
    const Library* library = Loaded();
    if (library == nullptr) {
        return false;
    }
    int played = library->play(library->context, 0, CA_PROP_EVENT_ID, "bell",
                               CA_PROP_EVENT_DESCRIPTION, "Timer alarm", nullptr);
    // Only a missing "bell" leads to the program's own file; any other error makes Play() return
    // false without a second sound.
    if (played == CA_ERROR_NOTFOUND) {
        played = library->play(library->context, 0, CA_PROP_MEDIA_FILENAME, ownBeep_.c_str(),
                               CA_PROP_EVENT_DESCRIPTION, "Timer alarm", nullptr);
    }
    return played == CA_SUCCESS;
}

} // namespace timer
