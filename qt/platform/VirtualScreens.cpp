/*
 * Tells whether the running Qt platform is on a replaceable list of platforms with made-up
 * screens.
 */
#include "VirtualScreens.h"

#include <QGuiApplication>

namespace timer {
namespace {

QStringList& VirtualScreenPlatforms() {
    // Filled on first use, so a setter called earlier still replaces the defaults.
    static QStringList platforms = DefaultVirtualScreenPlatforms();
    return platforms;
}

} // namespace

QStringList DefaultVirtualScreenPlatforms() {
    return {QStringLiteral("offscreen"), QStringLiteral("minimal")};
}

bool OnVirtualScreens() {
    return VirtualScreenPlatforms().contains(QGuiApplication::platformName());
}

void SetVirtualScreenPlatforms(QStringList platforms) {
    VirtualScreenPlatforms() = std::move(platforms);
}

} // namespace timer
