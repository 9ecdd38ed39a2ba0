/*
 * Ties actions to their handlers and buttons, and finds a button by its access letter. Clicks go
 * through the action, so a button and a shortcut reach the same handler.
 */
#include "Actions.h"

#include "RunHandler.h"

#include <QKeySequence>

namespace timer {

void OnExecute(QAction& action, std::function<void()> handler) {
    QObject::connect(&action, &QAction::triggered,
                     [handler = std::move(handler)] { RunHandler(handler); });
}

void BindButton(QPushButton& button, QAction& action) {
    const auto follow = [&button, &action] {
        button.setText(action.text());
        button.setEnabled(action.isEnabled());
    };
    // The changed signal tells of later changes only, so the button takes its first caption and
    // state here.
    follow();
    QObject::connect(&action, &QAction::changed, &button, follow);
    QObject::connect(&button, &QPushButton::clicked, &action, [&action] { action.trigger(); });
}

QPushButton* ButtonForAccessLetter(const QWidget& window, int key) {
    // A caption "&Start" has the mnemonic Alt+S, so key must be the Qt key code of the letter.
    // Hidden and disabled buttons are passed over.
    const QKeySequence withAlt(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == withAlt) {
            return button;
        }
    }
    return nullptr;
}

} // namespace timer
