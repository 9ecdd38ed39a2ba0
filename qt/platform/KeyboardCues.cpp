#include "KeyboardCues.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace timer {
namespace {

class KeyboardCues : public QObject {
public:
    using QObject::QObject;

protected:
    // Every key reaches the focused control first as a shortcut override, also one that an
    // action then takes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
            watched->isWidgetType()) {
            Show(*static_cast<QWidget*>(watched)->window());
        }
        return false;
    }

private:
    // The styles draw the focus of a window marked as changed by keyboard.
    static void Show(QWidget& window) {
        if (window.testAttribute(Qt::WA_KeyboardFocusChange)) {
            return;
        }
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focused = window.focusWidget()) {
            focused->update();
        }
    }
};

} // namespace

void ShowFocusOnceKeysAreUsed(QCoreApplication& application) {
    application.installEventFilter(new KeyboardCues(&application));
}

} // namespace timer
