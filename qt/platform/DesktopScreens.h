#pragma once

#include "StartPlacement.h"

#include <QMargins>

#include <functional>

class QObject;
class QScreen;

namespace timer {

// The desktop's screens as Qt lists them, for the placement rules.
elastic::Screen ToScreen(const QScreen& screen);
bool IsUsable(const QScreen* screen);
// Whether Qt lists at least one screen and every one at the same scale, so that a window moved
// between them keeps the scale of its pixels.
bool ScreensShareOneScale();
// Every screen, Qt's primary, and the frame given in device pixels.
elastic::Desktop CurrentDesktop(const QMargins& frame);

// Runs `changed` whenever a screen comes or goes or changes its geometry or work area (as
// monitors are switched on or off), for as long as `context` lives.
void OnScreensChanged(QObject& context, const std::function<void()>& changed);

} // namespace timer
