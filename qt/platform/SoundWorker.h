#pragma once

#include <functional>
#include <memory>

namespace timer {

// What the sound worker drives, on its thread only. Either call may block for as long as the
// sound server hangs.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Loads what playing needs and connects to the sound server.
    virtual void Prepare() = 0;
    // Starts the alert sound without waiting for it to end; false when there was no sound to
    // be had.
    virtual bool Play() = 0;
};

// Prepares and plays the alert sound on a thread of its own, so that its caller never waits on
// the sound system. A request is taken only while the worker is free: one made while it is
// still busy with another is dropped, not kept for later, so that beeps never pile up behind a
// sound server that hangs and then all play at once when it answers again.
class SoundWorker {
public:
    // noSound runs on the worker's thread after a play that found no sound to be had; it must
    // neither block nor touch what its caller's thread may be destroying.
    SoundWorker(std::unique_ptr<SoundPlayer> player, std::function<void()> noSound);
    // Never waits for the thread: one blocked in the player is left to finish on its own, or to
    // end with the process.
    ~SoundWorker();
    SoundWorker(const SoundWorker&) = delete;
    SoundWorker& operator=(const SoundWorker&) = delete;

    // Dropped while the worker is busy (it is preparing already, or playing, which prepares).
    void Prepare();
    // Starts a beep; false when the worker is still busy, and the beep is dropped.
    bool Beep();

private:
    enum class Request;
    struct Shared;
    static void Serve(Shared& shared);
    bool Ask(Request request);

    std::shared_ptr<Shared> shared_;
};

} // namespace timer
