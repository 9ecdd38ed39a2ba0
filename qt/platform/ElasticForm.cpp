/*
 * Watches the form and its native window through one event filter and tells the placement of
 * showing, exposure, moves, resizes, state changes and closing. The native window is picked up
 * when the form is shown, and its expose events are heard from then on. The filter swallows
 * nothing: events go on to their receiver afterwards.
 */
#include "ElasticForm.h"

#include "DesktopScreens.h"
#include "Form.h"

#include <QEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace timer {

TElasticForm::TElasticForm(TForm& form)
    : QObject(&form), form_(form), controls_(form), placement_(form, controls_) {
    form_.installEventFilter(this);
    OnScreensChanged(*this, [this] { placement_.OnScreensChanged(); });
}

bool TElasticForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.windowHandle() && event->type() == QEvent::Expose) {
        if (form_.windowHandle()->isExposed()) {
            placement_.OnExposed();
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched != &form_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* window = form_.windowHandle()) {
            // The native window may not exist before the form is shown. Qt keeps a single entry
            // for a filter installed again, so repeated shows do not double the events.
            window->installEventFilter(this);
        }
        placement_.OnShow();
        break;
    case QEvent::ScreenChangeInternal:
        // Queued, so that the geometries are compared after this event has been handled, not in
        // the midst of the screen change.
        QMetaObject::invokeMethod(this, &TElasticForm::TakeWindowsGeometry, Qt::QueuedConnection);
        break;
    case QEvent::Resize:
        placement_.OnResize(event->spontaneous());
        break;
    case QEvent::Move:
        placement_.OnMove();
        break;
    case QEvent::WindowStateChange:
        placement_.OnStateChange(static_cast<QWindowStateChangeEvent*>(event)->oldState());
        break;
    case QEvent::Close:
        placement_.OnClose();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Qt 6.4 can leave a widget's geometry in the scale of the screen its window has just left,
// while the window itself has it right: the widget takes the window's again.
void TElasticForm::TakeWindowsGeometry() {
    const QWindow* window = form_.windowHandle();
    if (window != nullptr && window->geometry() != form_.geometry()) {
        form_.setGeometry(window->geometry());
    }
}

} // namespace timer
