#pragma once

#include <QAction>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace timer {

// What a new user needs to know: the notations the time field takes, with an example of
// each, and the keys of the three actions.
QString UsageHint(const QAction& start, const QAction& pause, const QAction& set);

// The hint as each widget's tooltip and as its description for screen readers.
void ShowUsageHint(std::initializer_list<QWidget*> widgets, const QString& hint);

} // namespace timer
