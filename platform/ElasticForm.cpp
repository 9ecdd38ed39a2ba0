#include "ElasticForm.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace timer {
namespace {

elastic::Bounds ToBounds(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
QRect ToRect(const elastic::Bounds& b) {
    return {b.left, b.top, b.width, b.height};
}

} // namespace

TElasticForm::TElasticForm(QWidget& form) : QObject(&form), form_(form) {
    resizeSettled_.setSingleShot(true);
    resizeSettled_.setInterval(kResizeSettleTime);
    connect(&resizeSettled_, &QTimer::timeout, this, [this] { RelayoutNow(true); });
    frameWatch_.setInterval(kFrameCheckInterval);
    connect(&frameWatch_, &QTimer::timeout, this, [this] { WatchForFrame(); });
    stateSettled_.setSingleShot(true);
    stateSettled_.setInterval(kStateSettleTime);
    connect(&stateSettled_, &QTimer::timeout, this, [this] {
        stateChangePending_ = false;
        RelayoutNow(hideForStateChange_);
    });
    form_.installEventFilter(this);
}

void TElasticForm::SetSavedBound(Bound bound, int value) {
    using elastic::Bounds;
    using elastic::SavedBounds;
    static constexpr std::pair<int Bounds::*, bool SavedBounds::*> kFields[] = {
        {&Bounds::left, &SavedBounds::left},
        {&Bounds::top, &SavedBounds::top},
        {&Bounds::width, &SavedBounds::width},
        {&Bounds::height, &SavedBounds::height}};
    const auto [design, saved] = kFields[static_cast<std::size_t>(bound)];
    placement_.design.*design = value;
    placement_.saved.*saved = true;
}

bool TElasticForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        switch (event->type()) {
        case QEvent::Show:
            if (!shown_) {
                FirstShow();
            }
            break;
        case QEvent::Resize:
            OnResize(event->spontaneous());
            break;
        case QEvent::WindowStateChange:
            OnStateChange(static_cast<QWindowStateChangeEvent*>(event)->oldState());
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TElasticForm::FirstShow() {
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
    shown_ = true;
    placement_.startsMaximized = form_.windowState().testFlag(Qt::WindowMaximized);
    Place();
    RelayoutNow(false);
    if (FrameMargins().isNull()) {
        frameWatch_.start();
    }
}

// X11 window managers tell the frame only after the window is mapped, and Qt sends no event
// for it; until then the placement counts no frame. It is made again, once, with the frame.
void TElasticForm::WatchForFrame() {
    if (FrameMargins().isNull() && ++frameChecks_ < kFrameChecks) {
        return;
    }
    frameWatch_.stop();
    if (!FrameMargins().isNull()) {
        Place();
        RelayoutNow(false);
    }
}

// Made at the first showing, and once more when the window manager has told the frame
// (X11 tells it only after mapping): the maximised size depends on it.
void TElasticForm::Place() {
    placement_.maximized = MaximizedSize();
    const elastic::Ratios ratios =
        elastic::RatiosFor(placement_.maximized, placement_.designScreen);
    const elastic::Bounds start = elastic::StartBounds(placement_, ratios);
    recorded_ = elastic::RecordLayout(design_, ratios);
    if (form_.isMaximized()) {
        return;
    }
    const QMargins frame = FrameMargins();
    form_.move(start.left, start.top);
    form_.resize(start.width - frame.left() - frame.right(),
                 start.height - frame.top() - frame.bottom());
}

void TElasticForm::OnResize(bool spontaneous) {
    if (!shown_) {
        return;
    }
    if (stateChangePending_) {
        stateChangePending_ = false;
        stateSettled_.stop();
        RelayoutNow(hideForStateChange_);
    } else if (form_.isMaximized() != laidOutMaximized_) {
        // The new size of a maximise or restore arrived before the state change itself.
        resizeSettled_.stop();
        RelayoutNow(true);
    } else if (spontaneous) {
        resizeSettled_.start();
    } else {
        RelayoutNow(false);
    }
}

// Maximising, restoring and coming back from the task bar relayout at once: with the size
// change that goes with them, or after a moment when the size stays as it was.
void TElasticForm::OnStateChange(Qt::WindowStates old) {
    const Qt::WindowStates now = form_.windowState();
    if (!shown_ || now.testFlag(Qt::WindowMinimized)) {
        return;
    }
    const bool maximized = now.testFlag(Qt::WindowMaximized);
    const bool maximizedChanged = maximized != old.testFlag(Qt::WindowMaximized);
    if (maximizedChanged && maximized == laidOutMaximized_) {
        return;
    }
    if (maximizedChanged || old.testFlag(Qt::WindowMinimized)) {
        resizeSettled_.stop();
        stateChangePending_ = true;
        hideForStateChange_ = maximizedChanged;
        stateSettled_.start();
    }
}

void TElasticForm::RelayoutNow(bool hideControls) {
    if (!shown_ || form_.isMinimized()) {
        return;
    }
    QWidget* focused = form_.focusWidget();
    if (hideControls) {
        for (QWidget* control : controls_) {
            control->hide();
        }
    }
    const QRect outer = form_.frameGeometry();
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

QMargins TElasticForm::FrameMargins() const {
    const QRect frame = form_.frameGeometry();
    const QRect client = form_.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// A maximised window in the reference sense: the work area with the side frame hanging
// off it on both sides, and the bottom frame twice.
elastic::Size TElasticForm::MaximizedSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1032, 746);
    const QMargins frame = FrameMargins();
    return {area.width() + frame.left() + frame.right(), area.height() + 2 * frame.bottom()};
}

} // namespace timer
