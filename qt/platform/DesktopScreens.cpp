/*
 * Translates Qt's screens into the plain values the placement rules work with, and reports changes
 * to them. CurrentDesktop() reads the screens afresh at each call, so a caller told of a change by
 * OnScreensChanged() can simply ask again.
 */
#include "DesktopScreens.h"

#include "RectBounds.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace timer {
namespace {

// Having context as the receiver ends the connections when it is destroyed.
void WatchScreen(QScreen& screen, QObject& context, const std::function<void()>& changed) {
    QObject::connect(&screen, &QScreen::geometryChanged, &context, changed);
    QObject::connect(&screen, &QScreen::availableGeometryChanged, &context, changed);
}

} // namespace

elastic::Screen ToScreen(const QScreen& screen) {
    return {ToBounds(screen.geometry()), ToBounds(screen.availableGeometry()),
            screen.devicePixelRatio()};
}

bool IsUsable(const QScreen* screen) {
    return screen != nullptr && elastic::IsUsable(ToScreen(*screen));
}

bool ScreensShareOneScale() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // all_of is true for an empty list, so having no screens is ruled out first. Scales are
    // compared exactly with the first screen's: 1.5 and 1.5 agree, 1.0 and 1.25 do not.
    return !screens.isEmpty() &&
           std::all_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
               return screen->devicePixelRatio() == screens.front()->devicePixelRatio();
           });
}

elastic::Desktop CurrentDesktop(const QMargins& frame) {
    elastic::Desktop desktop;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        desktop.screens.push_back(ToScreen(*screens[i]));
        // The primary screen is given as an index into desktop.screens, which is filled in the
        // order of Qt's list.
        if (screens[i] == QGuiApplication::primaryScreen()) {
            desktop.primary = static_cast<std::size_t>(i);
        }
    }
    desktop.frame = {frame.left(), frame.top(), frame.right(), frame.bottom()};
    return desktop;
}

void OnScreensChanged(QObject& context, const std::function<void()>& changed) {
    for (QScreen* screen : QGuiApplication::screens()) {
        WatchScreen(*screen, context, changed);
    }
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &context,
                     [&context, changed](QScreen* screen) {
                         // The loop above reached only the screens present at the time, so a new
                         // one must be connected here or its later changes would go unnoticed.
                         WatchScreen(*screen, context, changed);
                         changed();
                     });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &context, changed);
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &context, changed);
}

} // namespace timer
