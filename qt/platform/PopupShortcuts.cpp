/*
 * Each combo box under the window gets a filter on the rows of its popup. A key that reaches the
 * rows is looked up among the window's actions; a match closes the popup and triggers the action,
 * and other keys go on to the list as usual.
 */
#include "PopupShortcuts.h"

#include "ComboBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>

namespace timer {
namespace {

class PopupShortcutFilter : public QObject {
public:
    PopupShortcutFilter(QWidget& window, QComboBox& list)
        : QObject(&list), window_(window), list_(list) {
        SetUpPopup(list, [this](QAbstractItemView& rows) { rows.installEventFilter(this); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool keyEvent =
            event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (watched != list_.view() || !keyEvent) {
            return QObject::eventFilter(watched, event);
        }
        QAction* action = ActionFor(static_cast<QKeyEvent&>(*event));
        if (action == nullptr) {
            return QObject::eventFilter(watched, event);
        }
        // Taking the override keeps the key for the list, where the press then runs it.
        event->accept();
        // One press may come as an override and then as the press itself: triggering on both would
        // run the action twice.
        if (event->type() == QEvent::KeyPress) {
            list_.hidePopup();
            action->trigger();
        }
        return true;
    }

private:
    // The first enabled action in the window's order wins. A shortcut of two strokes, such as
    // Ctrl+K, Ctrl+S, is never an exact match for the single stroke looked up here.
    QAction* ActionFor(const QKeyEvent& event) const {
        const QKeySequence pressed(event.keyCombination());
        for (QAction* action : window_.actions()) {
            if (!action->isEnabled()) {
                continue;
            }
            for (const QKeySequence& shortcut : action->shortcuts()) {
                if (shortcut.matches(pressed) == QKeySequence::ExactMatch) {
                    return action;
                }
            }
        }
        return nullptr;
    }

    QWidget& window_;
    QComboBox& list_;
};

} // namespace

void RunShortcutsFromPopups(QWidget& window) {
    // Covers the lists that exist at this call; one added later needs its own filter.
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        new PopupShortcutFilter(window, *list);
    }
}

} // namespace timer
