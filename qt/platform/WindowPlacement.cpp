#include "WindowPlacement.h"

#include "DesktopScreens.h"
#include "Form.h"
#include "RectBounds.h"

#include <QGuiApplication>
#include <QScreen>

namespace timer {
namespace {

bool IsNormal(Qt::WindowStates states) {
    return !(states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

void TWindowPlacement::SetSavedBound(elastic::Bound bound, int value) {
    if (phase_ != Phase::FirstShow) {
        return;
    }
    elastic::KeepStored(settings_, bound, value);
}

void TWindowPlacement::TakeStartSettings() {
    settings_.startsMaximized = form_.windowState().testFlag(Qt::WindowMaximized);
    placesWindows_ = form_.Frame().PlacesWindows();
}

// Before the window system has the window: it is put on its screen, at its start place as far
// as it is known without the frame, so that Qt makes it there, with that screen's scale. Made
// elsewhere, the window would be moved across screens as it is shown, and Qt 6.4 can then lose
// track of which scale its logical pixels are in.
void TWindowPlacement::PlaceBeforeCreation() {
    if (UsableDesktop()) {
        Place();
    }
}

// A frame told while no screen could judge it is judged now, so that the start knows it.
bool TWindowPlacement::StartOnScreen() {
    if (!UsableDesktop()) {
        phase_ = Phase::AwaitingScreen;
        return false;
    }
    form_.Frame().JudgeAgain();
    phase_ = form_.Frame().MayStillChange() ? Phase::WaitingForFrame : Phase::Placed;
    Place();
    return true;
}

bool TWindowPlacement::ScreenCame() {
    return phase_ == Phase::AwaitingScreen && StartOnScreen();
}

// Made at the first showing, and once more if the window manager tells the frame only after
// it: the maximised size, and so every scaled bound, depends on it. Where the compositor
// places windows only the size is given.
void TWindowPlacement::Place() {
    const std::optional<elastic::Desktop> usable = UsableDesktop();
    if (!usable) {
        return;
    }
    const elastic::Desktop& desktop = *usable;
    const elastic::StartPlace start = elastic::PlaceAtStart(settings_, desktop);
    Scaled(start.ratios);
    startBounds_ =
        elastic::BoundsToStore(start.client, desktop.screens[start.screen], desktop.frame);
    if (form_.isMaximized()) {
        normalBounds_ = startBounds_;
        return;
    }
    // On the screen first, so that Qt reads the window's pixels with that screen's scale.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (start.screen < static_cast<std::size_t>(screens.size())) {
        form_.setScreen(screens[static_cast<qsizetype>(start.screen)]);
    }
    const QRect client = ToRect(start.client);
    if (placesWindows_) {
        form_.resize(client.size());
    } else {
        form_.setGeometry(client);
    }
    placedClient_ = form_.geometry();
    placedFrame_ = form_.Frame().DeviceMargins();
    KeepNormalBounds();
}

// Placed again only if the window is still where the first placement put it: a window the
// user has already moved or resized stays where the user wants it.
bool TWindowPlacement::FrameTold() {
    if (phase_ != Phase::WaitingForFrame) {
        return false;
    }
    phase_ = Phase::Placed;
    if (StillWherePlaced() && IsNormal(form_.windowState()) &&
        form_.Frame().DeviceMargins() != placedFrame_) {
        Place();
        return true;
    }
    return false;
}

// The window manager frames the window as it tells the frame, and for a moment Qt can report
// the client's place inside its new frame as the window's position: that is no move by the
// user. (Seen on X11 with openbox on a loaded machine, the frame told after the deadline.)
bool TWindowPlacement::StillWherePlaced() const {
    const QRect now = form_.geometry();
    const QMargins frame = form_.LogicalFrameMargins();
    return now.size() == placedClient_.size() &&
           (now.topLeft() == placedClient_.topLeft() ||
            now.topLeft() == QPoint(frame.left(), frame.top()));
}

// A window on a screen that holds none (its monitor switched off) is not where the user put it.
void TWindowPlacement::KeepNormalBounds() {
    if (HasPlace() && IsNormal(form_.windowState()) && IsUsable(form_.screen())) {
        normalBounds_ = CurrentBounds();
    }
}

void TWindowPlacement::OnClose() {
    KeepNormalBounds();
    keptAtClose_ = BoundsToKeep();
}

elastic::Bounds TWindowPlacement::BoundsToKeep() const {
    if (keptAtClose_) {
        return *keptAtClose_;
    }
    if (phase_ == Phase::AwaitingScreen) {
        return StoredOrDesignBounds();
    }
    const bool current = form_.isVisible() && IsNormal(form_.windowState());
    if (normalBounds_ && !(current && IsUsable(form_.screen()))) {
        return *normalBounds_;
    }
    return CurrentBounds();
}

// Before any screen could place the window, the next run starts from what this one started
// from.
elastic::Bounds TWindowPlacement::StoredOrDesignBounds() const {
    const elastic::Bounds& stored = settings_.stored;
    const elastic::SavedBounds& saved = settings_.saved;
    const elastic::Bounds& design = settings_.design;
    return {saved.left ? stored.left : design.left, saved.top ? stored.top : design.top,
            saved.width ? stored.width : design.width,
            saved.height ? stored.height : design.height};
}

elastic::Bounds TWindowPlacement::CurrentBounds() const {
    // Qt gives the window's logical pixels from its device pixels with the scale of the screen
    // it counts the window on, so that screen's scale gives the device pixels back.
    const QScreen* screen = form_.screen();
    const elastic::Screen own = screen != nullptr ? ToScreen(*screen) : elastic::Screen{};
    const QMargins frame = form_.Frame().DeviceMargins();
    elastic::Bounds bounds =
        elastic::BoundsToStore(ToBounds(form_.geometry()), own,
                               {frame.left(), frame.top(), frame.right(), frame.bottom()});
    if (placesWindows_) {
        bounds.left = settings_.saved.left ? settings_.stored.left : startBounds_.left;
        bounds.top = settings_.saved.top ? settings_.stored.top : startBounds_.top;
    }
    return bounds;
}

std::optional<elastic::Desktop> TWindowPlacement::UsableDesktop() const {
    elastic::Desktop desktop = CurrentDesktop(form_.Frame().DeviceMargins());
    const std::optional<std::size_t> primary = elastic::UsablePrimary(desktop);
    if (!primary) {
        return std::nullopt;
    }
    desktop.primary = *primary;
    return desktop;
}

} // namespace timer
