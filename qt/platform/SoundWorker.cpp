#include "SoundWorker.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace timer {

enum class SoundWorker::Request { None, Prepare, Play };

// Shared by the worker's thread and its owner, so that it lives as long as either of them.
struct SoundWorker::Shared {
    std::mutex mutex;
    std::condition_variable asked;
    // The slot: at most one request, put there only while the worker is free.
    Request request = Request::None;
    // From a request being put in the slot until the player has finished with it.
    bool busy = false;
    bool abandoned = false;
    std::unique_ptr<SoundPlayer> player;
    std::function<void()> noSound;
};

SoundWorker::SoundWorker(std::unique_ptr<SoundPlayer> player, std::function<void()> noSound)
    : shared_(std::make_shared<Shared>()) {
    shared_->player = std::move(player);
    shared_->noSound = std::move(noSound);
    try {
        std::thread([shared = shared_] { Serve(*shared); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: every request is dropped, as if the worker were busy for good.
        shared_->busy = true;
    }
}

SoundWorker::~SoundWorker() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->abandoned = true;
    }
    shared_->asked.notify_one();
}

void SoundWorker::Prepare() {
    Ask(Request::Prepare);
}

bool SoundWorker::Beep() {
    return Ask(Request::Play);
}

bool SoundWorker::Ask(Request request) {
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->busy) {
            return false;
        }
        shared_->busy = true;
        shared_->request = request;
    }
    shared_->asked.notify_one();
    return true;
}

// The mutex is never held while the player runs, so that the owner's requests never wait on it.
void SoundWorker::Serve(Shared& shared) {
    for (;;) {
        Request request = Request::None;
        {
            std::unique_lock lock(shared.mutex);
            shared.asked.wait(lock,
                              [&] { return shared.request != Request::None || shared.abandoned; });
            if (shared.abandoned) {
                return;
            }
            request = std::exchange(shared.request, Request::None);
        }
        if (request == Request::Prepare) {
            shared.player->Prepare();
        } else if (!shared.player->Play()) {
            shared.noSound();
        }
        const std::lock_guard lock(shared.mutex);
        shared.busy = false;
    }
}

} // namespace timer
