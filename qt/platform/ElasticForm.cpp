#include "ElasticForm.h"

#include "DesktopScreens.h"
#include "Form.h"

#include <QEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace timer {

TElasticForm::TElasticForm(TForm& form)
    : QObject(&form), form_(form), placement_(form), controls_(form) {
    placement_.Scaled = [this](const elastic::Ratios& ratios) { controls_.ScaleTo(ratios); };
    settling_.Relayout = [this](bool hideControls) { RelayoutNow(hideControls); };
    settling_.Settled = [this] { placement_.KeepNormalBounds(); };
    form_.Frame().Changed = [this] { OnFrameTold(); };
    form_.Frame().Preparing = [this] { BeforeCreation(); };
    form_.installEventFilter(this);
    timer::OnScreensChanged(*this, [this] { OnScreensChanged(); });
}

bool TElasticForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        switch (event->type()) {
        case QEvent::Show:
            placement_.OnShow();
            if (placement_.CurrentPhase() == Phase::FirstShow) {
                FirstShow();
            }
            break;
        case QEvent::ScreenChangeInternal:
            QMetaObject::invokeMethod(this, &TElasticForm::TakeWindowsGeometry,
                                      Qt::QueuedConnection);
            break;
        case QEvent::Resize:
            if (placement_.HasPlace()) {
                settling_.OnResize(event->spontaneous(), form_.windowState(),
                                   controls_.LaidOutMaximized());
            }
            break;
        case QEvent::Move:
            // A drag on the window's left or top edge moves it too.
            if (!settling_.Settling()) {
                placement_.KeepNormalBounds();
            }
            break;
        case QEvent::WindowStateChange:
            if (placement_.HasPlace()) {
                settling_.OnStateChange(static_cast<QWindowStateChangeEvent*>(event)->oldState(),
                                        form_.windowState(), controls_.LaidOutMaximized());
            }
            break;
        case QEvent::Close:
            placement_.OnClose();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TElasticForm::BeforeCreation() {
    controls_.RecordDesign();
    placement_.TakeStartSettings();
    placement_.PlaceBeforeCreation();
}

void TElasticForm::FirstShow() {
    controls_.RecordDesign();
    placement_.TakeStartSettings();
    if (placement_.StartOnScreen()) {
        RelayoutNow(false);
    }
}

void TElasticForm::OnScreensChanged() {
    if (placement_.ScreenCame()) {
        RelayoutNow(false);
    }
}

void TElasticForm::OnFrameTold() {
    if (placement_.FrameTold()) {
        RelayoutNow(false);
    }
}

// Qt 6.4 can leave a widget's geometry in the scale of the screen its window has just left,
// while the window itself has it right: the widget takes the window's again.
void TElasticForm::TakeWindowsGeometry() {
    const QWindow* window = form_.windowHandle();
    if (window != nullptr && window->geometry() != form_.geometry()) {
        form_.setGeometry(window->geometry());
    }
}

void TElasticForm::RelayoutNow(bool hideControls) {
    if (placement_.HasPlace() && !form_.isMinimized()) {
        controls_.Relayout(hideControls);
    }
}

} // namespace timer
