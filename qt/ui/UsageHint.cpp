#include "UsageHint.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace timer {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("UsageHint", text);
}

// "Ctrl+S Start": the shortcut as the platform writes it, then the caption without its
// access letter mark.
QString KeyOf(const QAction& action) {
    return action.shortcut().toString(QKeySequence::NativeText) + ' ' + action.iconText();
}

} // namespace

QString UsageHint(const QAction& start, const QAction& pause, const QAction& set) {
    return Tr("Durations, typed after Set:\n"
              "150 \u2014 150 seconds\n"
              "2:30 \u2014 2 minutes 30 seconds\n"
              "1:02:03 \u2014 1 hour 2 minutes 3 seconds\n"
              "1h30m \u2014 1 hour 30 minutes\n"
              "90s \u2014 90 seconds\n"
              "2m30 \u2014 2 minutes 30 seconds\n") +
           Tr("Keys: %1, %2, %3; Enter applies the time.")
               .arg(KeyOf(start), KeyOf(pause), KeyOf(set));
}

void ShowUsageHint(std::initializer_list<QWidget*> widgets, const QString& hint) {
    for (QWidget* widget : widgets) {
        widget->setToolTip(hint);
        widget->setAccessibleDescription(hint);
    }
}

} // namespace timer
