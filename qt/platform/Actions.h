#pragma once

#include <QAction>
#include <QPushButton>

#include <functional>

namespace timer {

// The action's handler runs, through the platform's dispatch, whenever it is triggered:
// by its shortcut, by a bound button or from code.
void OnExecute(QAction& action, std::function<void()> handler);

// The button shows the action's caption (with its access letter) and runs the action
// when clicked.
void BindButton(QPushButton& button, QAction& action);

// The button whose caption marks this letter as its access letter ('&'), if any.
QPushButton* ButtonForAccessLetter(const QWidget& window, int key);

} // namespace timer
