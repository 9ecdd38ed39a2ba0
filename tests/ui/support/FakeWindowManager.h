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
    // Like the X11 manager, a window watched again is read again.
    void Watch(QWidget&, std::function<void(std::optional<QMargins>)> told) override {
        told_ = std::move(told);
        if (set_) {
            told_(set_);
        }
    }
    void RequestFrame(QWidget&) override {
        ++requests;
        if (Requested) {
            Requested();
        }
    }

    // As the manager sets _NET_FRAME_EXTENTS; std::nullopt as it takes it away.
    void Tell(std::optional<QMargins> frame) {
        set_ = frame;
        if (told_) {
            told_(frame);
        }
    }
    // As the manager sets it while the program is busy: its event not handled yet.
    void SetUnnoticed(QMargins frame) { set_ = frame; }

    int requests = 0;
    // Runs as the program asks for the frame.
    std::function<void()> Requested;

private:
    FrameNews news_;
    bool placesWindows_;
    std::function<void(std::optional<QMargins>)> told_;
    std::optional<QMargins> set_;
};

} // namespace timer::testing
