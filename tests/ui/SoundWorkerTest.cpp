#include "SoundWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace timer {
namespace {

using namespace std::chrono_literals;

// Generous: the worker's thread may wait long for a core on a busy machine.
constexpr auto kDeadline = 30s;

// What the test sees of its player, which lives on the worker's thread: the calls it got, and
// a server that holds them until the test lets them go.
struct Server {
    std::mutex mutex;
    std::condition_variable changed;
    bool hung = false;
    std::vector<std::string> calls;
    int returned = 0;
    int noSound = 0;
    bool playerGone = false;

    template <typename Condition> bool WaitUntil(Condition condition) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kDeadline, [&] { return condition(); });
    }
    template <typename Change> void Make(Change change) {
        {
            const std::lock_guard lock(mutex);
            change();
        }
        changed.notify_all();
    }
    std::vector<std::string> Calls() {
        const std::lock_guard lock(mutex);
        return calls;
    }
};

class HangingPlayer final : public SoundPlayer {
public:
    HangingPlayer(std::shared_ptr<Server> server, bool soundToBeHad)
        : server_(std::move(server)), soundToBeHad_(soundToBeHad) {}
    ~HangingPlayer() override {
        server_->Make([&] { server_->playerGone = true; });
    }

    void Prepare() override { Call("prepare"); }
    bool Play() override {
        Call("play");
        return soundToBeHad_;
    }

private:
    void Call(const char* name) {
        std::unique_lock lock(server_->mutex);
        server_->calls.emplace_back(name);
        server_->changed.notify_all();
        server_->changed.wait(lock, [&] { return !server_->hung; });
        ++server_->returned;
        server_->changed.notify_all();
    }

    std::shared_ptr<Server> server_;
    bool soundToBeHad_;
};

class SoundWorkerTest : public testing::Test {
protected:
    std::unique_ptr<SoundWorker> MakeWorker(bool soundToBeHad = true) {
        return std::make_unique<SoundWorker>(
            std::make_unique<HangingPlayer>(server, soundToBeHad),
            [server = server] { server->Make([&] { ++server->noSound; }); });
    }

    // Once the player has returned, the worker takes the next request.
    static bool BeepOnceFree(SoundWorker& worker) {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (!worker.Beep()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    std::shared_ptr<Server> server = std::make_shared<Server>();
};

// A hung server holds one beep; the ones after it are dropped at once, and when it answers
// again none of them plays: the next beep is the next one asked for.
TEST_F(SoundWorkerTest, BeepsWhileOneWaitsOnTheServerAreDroppedNotKept) {
    auto worker = MakeWorker();
    server->Make([&] { server->hung = true; });
    ASSERT_TRUE(worker->Beep());
    ASSERT_TRUE(server->WaitUntil([&] { return server->calls.size() == 1; }));
    for (int tick = 0; tick < 5; ++tick) {
        EXPECT_FALSE(worker->Beep());
    }
    server->Make([&] { server->hung = false; });
    ASSERT_TRUE(BeepOnceFree(*worker));
    ASSERT_TRUE(server->WaitUntil([&] { return server->returned == 2; }));
    EXPECT_EQ(server->Calls(), (std::vector<std::string>{"play", "play"}));
}

// Start prepares; a server that hangs then holds the preparation, and the beeps that come
// meanwhile are dropped.
TEST_F(SoundWorkerTest, BeepsWhileThePreparationWaitsOnTheServerAreDropped) {
    auto worker = MakeWorker();
    server->Make([&] { server->hung = true; });
    worker->Prepare();
    ASSERT_TRUE(server->WaitUntil([&] { return server->calls.size() == 1; }));
    EXPECT_FALSE(worker->Beep());
    worker->Prepare();
    server->Make([&] { server->hung = false; });
    ASSERT_TRUE(BeepOnceFree(*worker));
    ASSERT_TRUE(server->WaitUntil([&] { return server->returned == 2; }));
    EXPECT_EQ(server->Calls(), (std::vector<std::string>{"prepare", "play"}));
}

// Only a play that found no sound asks for the fallback bell.
TEST_F(SoundWorkerTest, APlayWithNoSoundToBeHadAsksForTheBell) {
    for (const bool soundToBeHad : {true, false}) {
        server = std::make_shared<Server>();
        auto worker = MakeWorker(soundToBeHad);
        ASSERT_TRUE(worker->Beep());
        ASSERT_TRUE(BeepOnceFree(*worker));
        ASSERT_TRUE(server->WaitUntil([&] { return server->returned == 2; }));
        // The third beep waits in the player, so that two have been played to the end.
        server->Make([&] { server->hung = true; });
        ASSERT_TRUE(BeepOnceFree(*worker));
        server->Make([&] { EXPECT_EQ(server->noSound, soundToBeHad ? 0 : 2) << soundToBeHad; });
        server->Make([&] { server->hung = false; });
    }
}

// Closing never waits on a hung server: the worker is let go at once, and its thread ends on
// its own once the server answers.
TEST_F(SoundWorkerTest, LettingGoNeverWaitsForAThreadTheServerHolds) {
    auto worker = MakeWorker();
    server->Make([&] { server->hung = true; });
    ASSERT_TRUE(worker->Beep());
    ASSERT_TRUE(server->WaitUntil([&] { return server->calls.size() == 1; }));
    worker.reset();
    server->Make([&] { EXPECT_FALSE(server->playerGone); });
    server->Make([&] { server->hung = false; });
    EXPECT_TRUE(server->WaitUntil([&] { return server->playerGone; }));
}

} // namespace
} // namespace timer
