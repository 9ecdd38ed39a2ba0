#pragma once

#include "X11Atoms.h"
#include "X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace timer {

// Whether the window stays above the others, which an X11 window manager offers in its own
// menu: asked for again before the window is first mapped, and followed while it is mapped
// (the manager drops the window's state when the window is unmapped, as at closing). Where it
// cannot be followed (Wayland has no such request) the value restored is kept as it was.
class TStaysOnTop final : private QAbstractNativeEventFilter {
public:
    explicit TStaysOnTop(QWidget& window);
    ~TStaysOnTop() override;
    TStaysOnTop(const TStaysOnTop&) = delete;
    TStaysOnTop& operator=(const TStaysOnTop&) = delete;

    // What the last run left; before the window is first shown.
    void Restore(bool above);
    bool Above() const { return above_; }

    // The window manager has changed it.
    std::function<void()> Changed;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void Read();
    void Answered(const std::optional<std::vector<std::uint32_t>>& states);
    void Take(bool above);

    QWidget& window_;
    xcb_connection_t* connection_ = nullptr;
    std::optional<X11Atoms> atoms_;
    std::optional<X11PropertyReading> stateReading_;
    bool mapped_ = false;
    bool above_ = false;
};

} // namespace timer
