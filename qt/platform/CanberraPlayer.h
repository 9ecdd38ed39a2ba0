#pragma once

#include "SoundWorker.h"

#include <canberra.h>

#include <string>

namespace timer {

// The desktop's alert sound through libcanberra, with the program's own beep for sound themes
// that have no bell. Loaded at first use: the library brings half a dozen codec libraries
// with it, and the program starts faster and smaller without them. Not thread-safe: the sound
// worker is its one user.
class CanberraPlayer final : public SoundPlayer {
public:
    // ownBeep: the file of the program's own beep.
    explicit CanberraPlayer(std::string ownBeep);

    void Prepare() override;
    bool Play() override;

private:
    // libcanberra's calls, and the one context of the run, never destroyed: opening a
    // connection to the sound server per beep would cost more than the tick itself, and
    // destroying it cuts the sound short.
    struct Library {
        decltype(&ca_context_create) create = nullptr;
        decltype(&ca_context_change_props) changeProps = nullptr;
        decltype(&ca_context_open) open = nullptr;
        decltype(&ca_context_play) play = nullptr;
        ca_context* context = nullptr;
    };
    // Null when libcanberra or a context of it is not to be had.
    const Library* Loaded();

    std::string ownBeep_;
    bool tried_ = false;
    bool loaded_ = false;
    Library library_;
};

} // namespace timer
