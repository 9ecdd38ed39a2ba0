/*
 * Asks Qt whether accessibility is active, unless a hook is set, which then answers every call in
 * its place.
 */
#include "AssistiveTechnology.h"

#include <QAccessible>

namespace timer {
namespace {

std::function<bool()>& Hook() {
    static std::function<bool()> hook;
    return hook;
}

} // namespace

bool AssistiveTechnologyActive() {
    return Hook() ? Hook()() : QAccessible::isActive();
}

void SetAssistiveTechnologyHook(std::function<bool()> hook) {
    Hook() = std::move(hook);
}

} // namespace timer
