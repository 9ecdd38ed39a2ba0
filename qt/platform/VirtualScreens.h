#pragma once

#include <QStringList>

namespace timer {

// Whether the screens Qt lists are made up by the platform (offscreen, minimal) rather than seen
// by anyone: a window's bounds on such a screen mean nothing to the next run on a desktop.
bool OnVirtualScreens();

// The platforms whose screens are made up. Tests that check bounds on the offscreen platform
// count it as real.
void SetVirtualScreenPlatforms(QStringList platforms);
QStringList DefaultVirtualScreenPlatforms();

} // namespace timer
