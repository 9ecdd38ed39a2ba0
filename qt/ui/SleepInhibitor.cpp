/*
 * Turns one flag into taking or releasing the sleep block; repeated calls are passed on, as no
 * state is kept here.
 */
#include "SleepInhibitor.h"

#include <QCoreApplication>

namespace timer {

TSleepInhibitor::TSleepInhibitor(std::unique_ptr<SleepBlocker> blocker)
    : blocker_(std::move(blocker)) {}

void TSleepInhibitor::Hold(bool held) {
    if (held) {
        blocker_->Take(QCoreApplication::translate("TSleepInhibitor", "A countdown is running"));
    } else {
        blocker_->Release();
    }
}

} // namespace timer
