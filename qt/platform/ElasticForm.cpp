#include "ElasticForm.h"

#include "DesktopScreens.h"
#include "Form.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace timer {
namespace {

elastic::Bounds ToBounds(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
QRect ToRect(const elastic::Bounds& b) {
    return {b.left, b.top, b.width, b.height};
}

bool IsNormal(Qt::WindowStates states) {
    return !(states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

TElasticForm::TElasticForm(TForm& form) : QObject(&form), form_(form) {
    SetSettleTimer(MakeSettleTimer());
    form_.Frame().Changed = [this] { OnFrameTold(); };
    form_.Frame().Preparing = [this] { BeforeCreation(); };
    form_.installEventFilter(this);
    timer::OnScreensChanged(*this, [this] { OnScreensChanged(); });
}

void TElasticForm::SetSettleTimer(std::unique_ptr<SettleTimer> timer) {
    settle_ = std::move(timer);
    settle_->OnSettled = [this] { Settled(); };
}

void TElasticForm::SetSavedBound(elastic::Bound bound, int value) {
    if (phase_ != Phase::FirstShow) {
        return;
    }
    elastic::KeepStored(settings_, bound, value);
}

bool TElasticForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        switch (event->type()) {
        case QEvent::Show:
            keptAtClose_.reset();
            if (phase_ == Phase::FirstShow) {
                FirstShow();
            }
            break;
        case QEvent::ScreenChangeInternal:
            QMetaObject::invokeMethod(this, &TElasticForm::TakeWindowsGeometry,
                                      Qt::QueuedConnection);
            break;
        case QEvent::Resize:
            OnResize(event->spontaneous());
            break;
        case QEvent::Move:
            if (phase_ == Phase::Placed || phase_ == Phase::WaitingForFrame) {
                KeepNormalBounds();
            }
            break;
        case QEvent::WindowStateChange:
            OnStateChange(static_cast<QWindowStateChangeEvent*>(event)->oldState());
            break;
        case QEvent::Close:
            // Closing a window takes its frame away with it.
            KeepNormalBounds();
            keptAtClose_ = BoundsToKeep();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TElasticForm::RecordDesign() {
    design_.client = designClient_;
    design_.windowFont = designFont_;
    for (QWidget* control : form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || control->objectName().isEmpty()) {
            continue;
        }
        controls_.push_back(control);
        shownAtFirst_.push_back(!control->isHidden());
        design_.controls.push_back(ToBounds(control->geometry()));
        if (control->testAttribute(Qt::WA_SetFont)) {
            ownFontControls_.push_back(control);
            design_.ownFonts.push_back(qRound(QFontInfo(control->font()).pointSizeF()));
        }
    }
    designRecorded_ = true;
}

void TElasticForm::TakeStartSettings() {
    if (!designRecorded_) {
        RecordDesign();
    }
    settings_.startsMaximized = form_.windowState().testFlag(Qt::WindowMaximized);
    placesWindows_ = form_.Frame().PlacesWindows();
}

// Before the window system has the window: it is put on its screen, at its start place as far
// as it is known without the frame, so that Qt makes it there, with that screen's scale. Made
// elsewhere, the window would be moved across screens as it is shown, and Qt 6.4 can then lose
// track of which scale its logical pixels are in.
void TElasticForm::BeforeCreation() {
    TakeStartSettings();
    if (UsableDesktop()) {
        Place();
    }
}

void TElasticForm::FirstShow() {
    TakeStartSettings();
    if (!UsableDesktop()) {
        phase_ = Phase::AwaitingScreen;
        return;
    }
    StartOnScreen();
}

void TElasticForm::OnScreensChanged() {
    if (phase_ == Phase::AwaitingScreen && UsableDesktop()) {
        StartOnScreen();
    }
}

// A frame told while no screen could judge it is judged now, so that the start knows it.
void TElasticForm::StartOnScreen() {
    form_.Frame().JudgeAgain();
    phase_ = form_.Frame().MayStillChange() ? Phase::WaitingForFrame : Phase::Placed;
    Place();
    RelayoutNow(false);
}

// Made at the first showing, and once more if the window manager tells the frame only after
// it: the maximised size, and so every scaled bound, depends on it. Where the compositor
// places windows only the size is given.
void TElasticForm::Place() {
    const std::optional<elastic::Desktop> usable = UsableDesktop();
    if (!usable) {
        return;
    }
    const elastic::Desktop& desktop = *usable;
    const elastic::StartPlace start = elastic::PlaceAtStart(settings_, desktop);
    recorded_ = elastic::RecordLayout(design_, start.ratios);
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
void TElasticForm::OnFrameTold() {
    if (phase_ != Phase::WaitingForFrame) {
        return;
    }
    phase_ = Phase::Placed;
    if (StillWherePlaced() && IsNormal(form_.windowState()) &&
        form_.Frame().DeviceMargins() != placedFrame_) {
        Place();
        RelayoutNow(false);
    }
}

// The window manager frames the window as it tells the frame, and for a moment Qt can report
// the client's place inside its new frame as the window's position: that is no move by the
// user. (Seen on X11 with openbox on a loaded machine, the frame told after the deadline.)
bool TElasticForm::StillWherePlaced() const {
    const QRect now = form_.geometry();
    const QMargins frame = form_.LogicalFrameMargins();
    return now.size() == placedClient_.size() &&
           (now.topLeft() == placedClient_.topLeft() ||
            now.topLeft() == QPoint(frame.left(), frame.top()));
}

void TElasticForm::OnResize(bool spontaneous) {
    switch (phase_) {
    case Phase::FirstShow:
    case Phase::AwaitingScreen:
        return;
    case Phase::ChangingState:
        settle_->Stop();
        Settled();
        return;
    default:
        break;
    }
    if (form_.isMaximized() != laidOutMaximized_) {
        // The new size of a maximise or restore arrived before the state change itself.
        settle_->Stop();
        phase_ = Phase::Placed;
        RelayoutNow(true);
    } else if (spontaneous) {
        Settle(Phase::Resizing, kResizeSettleTime, true);
    } else {
        RelayoutNow(false);
        KeepNormalBounds();
    }
}

// Maximising, restoring and coming back from the task bar relayout at once: with the size
// change that goes with them, or after a moment when the size stays as it was.
void TElasticForm::OnStateChange(Qt::WindowStates old) {
    const Qt::WindowStates now = form_.windowState();
    if (phase_ == Phase::FirstShow || phase_ == Phase::AwaitingScreen ||
        now.testFlag(Qt::WindowMinimized)) {
        return;
    }
    const bool maximized = now.testFlag(Qt::WindowMaximized);
    const bool maximizedChanged = maximized != old.testFlag(Qt::WindowMaximized);
    if (maximizedChanged && maximized == laidOutMaximized_) {
        return;
    }
    if (maximizedChanged || old.testFlag(Qt::WindowMinimized)) {
        Settle(Phase::ChangingState, kStateSettleTime, maximizedChanged);
    }
}

void TElasticForm::Settle(Phase phase, std::chrono::milliseconds quiet, bool hideControls) {
    phase_ = phase;
    hideWhenSettled_ = hideControls;
    settle_->Start(quiet);
}

// The sizes a drag or a state change went through are not the window's normal bounds until
// they have settled: a maximise may bring its new size before the state that explains it.
void TElasticForm::Settled() {
    phase_ = Phase::Placed;
    RelayoutNow(hideWhenSettled_);
    KeepNormalBounds();
}

// Qt 6.4 can leave a widget's geometry in the scale of the screen its window has just left,
// while the window itself has it right: the widget takes the window's again.
void TElasticForm::TakeWindowsGeometry() {
    const QWindow* window = form_.windowHandle();
    if (window != nullptr && window->geometry() != form_.geometry()) {
        form_.setGeometry(window->geometry());
    }
}

// Taken with the frame of the moment: a maximised window often has another. A window on a
// screen that holds none (its monitor switched off) is not where the user put it.
void TElasticForm::KeepNormalBounds() {
    if (phase_ != Phase::FirstShow && phase_ != Phase::AwaitingScreen &&
        IsNormal(form_.windowState()) && IsUsable(form_.screen())) {
        normalBounds_ = CurrentBounds();
    }
}

elastic::Bounds TElasticForm::BoundsToKeep() const {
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
elastic::Bounds TElasticForm::StoredOrDesignBounds() const {
    const elastic::Bounds& stored = settings_.stored;
    const elastic::SavedBounds& saved = settings_.saved;
    const elastic::Bounds& design = settings_.design;
    return {saved.left ? stored.left : design.left, saved.top ? stored.top : design.top,
            saved.width ? stored.width : design.width,
            saved.height ? stored.height : design.height};
}

elastic::Bounds TElasticForm::CurrentBounds() const {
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

std::optional<elastic::Desktop> TElasticForm::UsableDesktop() const {
    elastic::Desktop desktop = CurrentDesktop(form_.Frame().DeviceMargins());
    const std::optional<std::size_t> primary = elastic::UsablePrimary(desktop);
    if (!primary) {
        return std::nullopt;
    }
    desktop.primary = *primary;
    return desktop;
}

void TElasticForm::RelayoutNow(bool hideControls) {
    if (phase_ == Phase::FirstShow || phase_ == Phase::AwaitingScreen || form_.isMinimized()) {
        return;
    }
    QWidget* focused = form_.focusWidget();
    if (hideControls) {
        for (QWidget* control : controls_) {
            control->hide();
        }
    }
    const QRect outer = form_.OuterRect();
    const elastic::Layout layout = elastic::Relayout(recorded_, {form_.width(), form_.height()},
                                                     {outer.width(), outer.height()});
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->setGeometry(ToRect(layout.controls[i]));
    }
    QFont windowFont = form_.font();
    windowFont.setPointSize(layout.windowFont);
    form_.setFont(windowFont);
    for (std::size_t i = 0; i < ownFontControls_.size(); ++i) {
        QWidget* control = ownFontControls_[i];
        QFont font = control->font();
        font.setPointSize(layout.ownFonts[i]);
        control->setFont(font);
        if (const auto* label = qobject_cast<QLabel*>(control)) {
            const QFontMetrics metrics(font);
            const elastic::Size text{metrics.horizontalAdvance(label->text()), metrics.height()};
            control->setGeometry(ToRect(elastic::GrowToFit(ToBounds(control->geometry()), text)));
        }
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->setVisible(shownAtFirst_[i]);
    }
    GiveFocusBack(focused);
    laidOutMaximized_ = form_.isMaximized();
    ++relayouts_;
}

// A control the relayout has hidden (the open editor) cannot keep the focus: it goes to the
// first control of the tab order, as it does when the window opens.
void TElasticForm::GiveFocusBack(QWidget* focused) {
    if (focused == nullptr || focused == &form_) {
        return;
    }
    if (focused->isVisible()) {
        focused->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* candidate = form_.nextInFocusChain(); candidate != &form_;
         candidate = candidate->nextInFocusChain()) {
        if (candidate->isVisible() && candidate->isEnabled() &&
            candidate->focusPolicy() & Qt::TabFocus) {
            candidate->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace timer
