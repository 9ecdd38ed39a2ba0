#pragma once

#include "WindowManager.h"

#include <functional>
#include <optional>

namespace timer::testing {

// A window manager the test speaks for: it tells frames when the test says so.
class FakeWindowManager : public WindowManager {
public:
    explicit FakeWindowManager(FrameNews news, bool placesWindows = false)
        : news_(news), placesWindows_(placesWindows) {}

    FrameNews Frames() const override { return news_; }
    bool PlacesWindows() const override { return placesWindows_; }
    void Watch(QWidget&, std::function<void(std::optional<QMargins>)> told) override {
        told_ = std::move(told);
    }
    void RequestFrame(QWidget&) override {
        ++requests;
        if (Requested) {
            Requested();
        }
    }

    // As the manager sets _NET_FRAME_EXTENTS; std::nullopt as it takes it away.
    void Tell(std::optional<QMargins> frame) {
        if (told_) {
            told_(frame);
        }
    }

    int requests = 0;
    // Runs as the program asks for the frame.
    std::function<void()> Requested;

private:
    FrameNews news_;
    bool placesWindows_;
    std::function<void(std::optional<QMargins>)> told_;
};

} // namespace timer::testing
