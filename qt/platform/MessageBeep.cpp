#include "MessageBeep.h"

#include "ProgramIdentity.h"

#include <QApplication>

#include <canberra.h>
#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace timer {
namespace {

// libcanberra, opened at run time: it brings half a dozen codec libraries with it.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    ca_context* context = nullptr;
};

template <typename Function> bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// One context for the whole run: opening a connection to the sound server per beep
// would cost more than the tick itself, and destroying it cuts the sound short.
const Canberra* Sound() {
    static const Canberra* sound = []() -> const Canberra* {
        void* library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        static Canberra loaded;
        if (library == nullptr || !Bind(library, "ca_context_create", loaded.create) ||
            !Bind(library, "ca_context_change_props", loaded.changeProps) ||
            !Bind(library, "ca_context_open", loaded.open) ||
            !Bind(library, "ca_context_play", loaded.play) ||
            loaded.create(&loaded.context) != CA_SUCCESS) {
            return nullptr;
        }
        const std::string name(identity::kProduct);
        const std::string id(identity::kAppId);
        loaded.changeProps(loaded.context, CA_PROP_APPLICATION_NAME, name.c_str(),
                           CA_PROP_APPLICATION_ID, id.c_str(), nullptr);
        loaded.open(loaded.context);
        return &loaded;
    }();
    return sound;
}

// Our own short beep, for desktops whose sound theme has no "bell".
const std::string& OwnBeep() {
    static const std::string path = QCoreApplication::applicationDirPath().toStdString() +
                                    "/../share/" + std::string(identity::kDataFolder) +
                                    "/timer-beep.wav";
    return path;
}

int PlaySound(const Canberra& sound) {
    const int played = sound.play(sound.context, 0, CA_PROP_EVENT_ID, "bell",
                                  CA_PROP_EVENT_DESCRIPTION, "Timer alarm", nullptr);
    if (played != CA_ERROR_NOTFOUND) {
        return played;
    }
    return sound.play(sound.context, 0, CA_PROP_MEDIA_FILENAME, OwnBeep().c_str(),
                      CA_PROP_EVENT_DESCRIPTION, "Timer alarm", nullptr);
}

// With no sound to be had: the X bell where there is X; Qt rings no bell on Wayland, so there
// the bell of the terminal the program was started from, if any.
void RingBell() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::beep();
    } else if (::isatty(STDERR_FILENO) == 1) {
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, "\a", 1);
    }
}

} // namespace

void PrepareMessageBeep() {
    Sound();
}

void MessageBeep(unsigned) {
    const Canberra* sound = Sound();
    if (sound == nullptr || PlaySound(*sound) != CA_SUCCESS) {
        RingBell();
    }
}

} // namespace timer
