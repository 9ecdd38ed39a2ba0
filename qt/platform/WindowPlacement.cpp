#include "WindowPlacement.h"

#include "ControlScaling.h"
#include "DesktopScreens.h"
#include "RectBounds.h"
#include "SizeChange.h"
#include "VirtualScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace timer {
namespace {

bool IsNormal(Qt::WindowStates states) {
    return !(states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

TWindowPlacement::TWindowPlacement(TForm& form, TControlScaling& controls)
    : form_(form), controls_(controls), pointer_(DesktopPointerButtons()) {
    SetSettleTimer(MakeSettleTimer());
    form_.Frame().Changed = [this] { OnFrameKnown(); };
    form_.SetShowingGate(*this);
}

void TWindowPlacement::SetSavedBound(elastic::Bound bound, int value) {
    if (place_ != PlaceState::Unshown && place_ != PlaceState::HeldForFrame) {
        return;
    }
    elastic::KeepStored(settings_, bound, value);
}

void TWindowPlacement::SetSettleTimer(std::unique_ptr<SettleTimer> timer) {
    timer_ = std::move(timer);
    timer_->OnSettled = [this] { OnWaitEnded(); };
}

// Neither the form description's size nor the start place is known yet (the controls and the
// settings come later), so the window is made where Qt puts a new one and moved before it is
// mapped: with every screen at one scale, the screen it is made on changes nothing of its
// pixels.
void TWindowPlacement::AskFrameAhead() {
    if (place_ != PlaceState::Unshown ||
        form_.Frame().News() != WindowManager::FrameNews::OnRequest || !ScreensShareOneScale()) {
        return;
    }
    form_.Frame().Follow();
    form_.Frame().Request();
}

// Before the window system has the window: it is put on its screen, at its start place as far
// as it is known without the frame, so that Qt makes it there, with that screen's scale. Made
// elsewhere, the window would be moved across screens as it is shown, and Qt 6.4 can then lose
// track of which scale its logical pixels are in. Followed also where no manager tells frames
// now: one that starts later (a manager restarting) frames the window, and the bounds kept
// must carry that frame.
bool TWindowPlacement::HoldShowing(std::function<void()> show) {
    if (place_ != PlaceState::Unshown) {
        return false;
    }
    controls_.RecordDesign();
    TakeStartSettings();
    if (UsableDesktop()) {
        PlaceWindow();
    }
    const WindowManager::FrameNews news = form_.Frame().News();
    if (news == WindowManager::FrameNews::FromPlatform) {
        QMetaObject::invokeMethod(
            &form_.Frame(), [this] { OnFrameKnown(); }, Qt::QueuedConnection);
        return false;
    }
    form_.Frame().Follow();
    if (news != WindowManager::FrameNews::OnRequest || form_.Frame().Told()) {
        return false;
    }
    place_ = PlaceState::HeldForFrame;
    heldShowing_ = std::move(show);
    form_.Frame().Request();
    timer_->Start(kFrameDeadline);
    return true;
}

bool TWindowPlacement::DropHeldShowing() {
    if (place_ != PlaceState::HeldForFrame) {
        return false;
    }
    place_ = PlaceState::Unshown;
    heldShowing_ = nullptr;
    timer_->Stop();
    return true;
}

void TWindowPlacement::ReleaseShowing() {
    timer_->Stop();
    place_ = PlaceState::Unshown;
    if (auto show = std::exchange(heldShowing_, nullptr)) {
        show();
    }
}

void TWindowPlacement::OnShow() {
    keptAtClose_.reset();
    if (place_ == PlaceState::Unshown) {
        controls_.RecordDesign();
        TakeStartSettings();
        Start(true);
    }
}

// Where the platform draws the frame itself, it is known once the platform has shown the window.
void TWindowPlacement::OnFrameKnown() {
    switch (place_) {
    case PlaceState::HeldForFrame:
        ReleaseShowing();
        break;
    case PlaceState::AwaitingFrame:
        // Placed again only if the window is still where the first placement put it: a window
        // the user has already moved or resized stays where the user wants it.
        place_ = PlaceState::Placed;
        if (StillWherePlaced() && IsNormal(form_.windowState()) &&
            form_.Frame().DeviceMargins() != placedFrame_) {
            PlaceWindow();
            Relayout(false);
        }
        break;
    default:
        break;
    }
}

// A frame told while no screen could judge it is judged now, so that the start knows it. The
// platform that draws the frame itself adds it as it first shows the window.
void TWindowPlacement::Start(bool firstShowing) {
    if (!UsableDesktop()) {
        place_ = PlaceState::AwaitingScreen;
        return;
    }
    form_.Frame().JudgeAgain();
    const WindowManager::FrameNews news = form_.Frame().News();
    const bool frameToCome = news == WindowManager::FrameNews::FromPlatform
                                 ? firstShowing
                                 : news != WindowManager::FrameNews::Never && !form_.Frame().Told();
    place_ = frameToCome ? PlaceState::AwaitingFrame : PlaceState::Placed;
    PlaceWindow();
    Relayout(false);
}

void TWindowPlacement::OnScreensChanged() {
    if (place_ == PlaceState::AwaitingScreen) {
        Start(false);
    }
}

void TWindowPlacement::OnExposed() {
    if (size_ == SizeState::AtRest) {
        KeepNormalBounds();
    }
}

// Closing a window takes its frame away with it.
void TWindowPlacement::OnClose() {
    KeepNormalBounds();
    keptAtClose_ = BoundsToKeep();
}

// A drag on the window's left or top edge moves it too.
void TWindowPlacement::OnMove() {
    if (size_ == SizeState::AtRest) {
        KeepNormalBounds();
    }
}

// Qt tells a drag on the window's edge from a program's resize by whether the change came from
// the window system, and a return from the task bar by a state change, which the size change
// that may go with it follows.
void TWindowPlacement::OnResize(bool fromWindowSystem) {
    if (!HasPlace()) {
        return;
    }
    if (size_ == SizeState::StateSettling) {
        Settle(hideWhenSettled_);
        return;
    }
    const Qt::WindowStates now = form_.windowState();
    const elastic::SizeChange change{.minimized = now.testFlag(Qt::WindowMinimized),
                                     .maximized = now.testFlag(Qt::WindowMaximized),
                                     .inDrag = fromWindowSystem};
    switch (elastic::LayoutFor(change, controls_.LaidOutMaximized())) {
    case elastic::LayoutAction::None:
        break;
    case elastic::LayoutAction::Now:
        Relayout(false);
        KeepNormalBounds();
        break;
    case elastic::LayoutAction::NowHidden:
        // The new size of a maximise or restore arrived before the state change itself.
        timer_->Stop();
        size_ = SizeState::AtRest;
        Relayout(true);
        break;
    case elastic::LayoutAction::AfterDrag:
        DragResize();
        break;
    }
}

// X11 tells no end of a drag on the window's edge, but the button held through it: the drag
// ends with the button's release. Where the button cannot be watched, a quiet spell stands for
// the end.
void TWindowPlacement::DragResize() {
    const std::optional<bool> down = pointer_->FirstButtonDown();
    if (down == true) {
        Await(SizeState::DragHeld, kPointerLook);
    } else if (size_ == SizeState::DragHeld || size_ == SizeState::DragReleased) {
        Await(SizeState::DragReleased, kReleaseSettle);
    } else {
        Await(SizeState::DragQuiet, kResizeSettle);
    }
}

// Maximising, restoring and coming back from the task bar relayout at once: with the size
// change that goes with them, or after a moment when the size stays as it was. A state change
// that leaves the maximised state as the layout was made for changes nothing inside.
void TWindowPlacement::OnStateChange(Qt::WindowStates old) {
    if (!HasPlace()) {
        return;
    }
    const Qt::WindowStates now = form_.windowState();
    const elastic::SizeChange change{.minimized = now.testFlag(Qt::WindowMinimized),
                                     .maximized = now.testFlag(Qt::WindowMaximized),
                                     .fromMinimized = old.testFlag(Qt::WindowMinimized)};
    if (!change.fromMinimized && change.maximized == controls_.LaidOutMaximized()) {
        return;
    }
    switch (elastic::LayoutFor(change, controls_.LaidOutMaximized())) {
    case elastic::LayoutAction::None:
    case elastic::LayoutAction::AfterDrag:
        break;
    case elastic::LayoutAction::Now:
        hideWhenSettled_ = false;
        Await(SizeState::StateSettling, kStateSettle);
        break;
    case elastic::LayoutAction::NowHidden:
        hideWhenSettled_ = true;
        Await(SizeState::StateSettling, kStateSettle);
        break;
    }
}

void TWindowPlacement::OnWaitEnded() {
    if (place_ == PlaceState::HeldForFrame) {
        ReleaseShowing();
        return;
    }
    switch (size_) {
    case SizeState::AtRest:
        break;
    case SizeState::DragHeld:
        if (pointer_->FirstButtonDown() == true) {
            timer_->Start(kPointerLook);
        } else {
            Await(SizeState::DragReleased, kReleaseSettle);
        }
        break;
    case SizeState::DragQuiet:
    case SizeState::DragReleased:
        Settle(true);
        break;
    case SizeState::StateSettling:
        Settle(hideWhenSettled_);
        break;
    }
}

void TWindowPlacement::Await(SizeState size, std::chrono::milliseconds wait) {
    size_ = size;
    timer_->Start(wait);
}

// The sizes a drag or a state change went through are not the window's normal bounds until
// they have settled: a maximise may bring its new size before the state that explains it.
void TWindowPlacement::Settle(bool hideControls) {
    timer_->Stop();
    size_ = SizeState::AtRest;
    Relayout(hideControls);
    KeepNormalBounds();
}

void TWindowPlacement::Relayout(bool hideControls) {
    if (HasPlace() && !form_.isMinimized()) {
        controls_.Relayout(hideControls);
    }
}

void TWindowPlacement::TakeStartSettings() {
    settings_.startsMaximized = form_.windowState().testFlag(Qt::WindowMaximized);
    placesWindows_ = form_.Frame().PlacesWindows();
}

// Made at the first showing, and once more if the window manager tells the frame only after
// it: the maximised size, and so every scaled bound, depends on it. Where the compositor
// places windows only the size is given.
void TWindowPlacement::PlaceWindow() {
    const std::optional<elastic::Desktop> usable = UsableDesktop();
    if (!usable) {
        return;
    }
    const elastic::Desktop& desktop = *usable;
    const elastic::StartPlace start = elastic::PlaceAtStart(settings_, desktop);
    controls_.ScaleTo(start.ratios);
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
    if (HasPlace()) {
        normalBounds_ = CurrentBounds();
    }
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

// Where the window is now counts once the window system shows it, and while it is in its
// normal state on a screen that holds it: a maximised window often has another frame, and one
// on a screen that holds none (its monitor switched off) is not where the user put it.
bool TWindowPlacement::WhereTheUserSeesIt() const {
    const QWindow* window = form_.windowHandle();
    return form_.isVisible() && window != nullptr && window->isExposed() &&
           IsNormal(form_.windowState()) && IsUsable(form_.screen());
}

void TWindowPlacement::KeepNormalBounds() {
    if (HasPlace() && WhereTheUserSeesIt()) {
        normalBounds_ = CurrentBounds();
    }
}

elastic::Bounds TWindowPlacement::BoundsToKeep() const {
    if (keptAtClose_) {
        return *keptAtClose_;
    }
    if (!HasPlace() || OnVirtualScreens()) {
        return StoredOrDesignBounds();
    }
    if (normalBounds_ && !WhereTheUserSeesIt()) {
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
