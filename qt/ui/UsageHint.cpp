/*
 * Builds the help text shown to new users from the table of duration examples and the live
 * shortcuts of three actions, then puts it on the widgets given.
 */
#include "UsageHint.h"

#include "DurationExamples.h"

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
    QString hint = Tr("Durations, typed after Set:\n");
    for (const UsageItem& example : DurationExamples()) {
        hint += QString::fromUtf8(example.term) + " \u2014 " + QString::fromUtf8(example.meaning) +
                '\n';
    }
    // The three keys are filled in by one call, so a percent sign inside a shortcut is not taken
    // for another place marker. The call binds to this last sentence alone and leaves the examples
    // in hint untouched.
    return hint + Tr("Keys: %1, %2, %3; Enter applies the time.")
                      .arg(KeyOf(start), KeyOf(pause), KeyOf(set));
}

void ShowUsageHint(std::initializer_list<QWidget*> widgets, const QString& hint) {
    for (QWidget* widget : widgets) {
        widget->setToolTip(hint);
        widget->setAccessibleDescription(hint);
    }
}

} // namespace timer
