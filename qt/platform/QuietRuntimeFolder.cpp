/*
 * Fills one link of the message chain with a filter that drops a single warning, known by its type
 * and opening words.
 */
#include "QuietRuntimeFolder.h"

#include "MessageChain.h"

#include <QLatin1String>

namespace timer {

void QuietenMissingRuntimeFolder() {
    SetMessageFilter(MessageLink::RuntimeFolder, [](const QtMessage& message) {
        if (message.type == QtWarningMsg &&
            message.text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
            return;
        }
        PassOnAfter(MessageLink::RuntimeFolder, message);
    });
}

} // namespace timer
