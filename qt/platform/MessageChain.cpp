#include "MessageChain.h"

#include <array>
#include <cstddef>
#include <mutex>

namespace timer {
namespace {

constexpr std::size_t kLinks = static_cast<std::size_t>(MessageLink::RuntimeFolder) + 1;

// Messages come from any thread; a filter runs outside the lock, since it may itself log or
// wait for the GUI thread, which may be logging.
std::mutex chainLock;
std::array<MessageFilter, kLinks> filters;
QtMessageHandler handlerBefore = nullptr;

// A context's missing parts stay missing: Qt prints no category where there was none.
const char* Part(const QByteArray& part) {
    return part.isNull() ? nullptr : part.constData();
}

void PassOnFrom(std::size_t first, const QtMessage& message) {
    for (std::size_t link = first; link < kLinks; ++link) {
        MessageFilter filter;
        {
            const std::lock_guard lock(chainLock);
            filter = filters[link];
        }
        if (filter) {
            filter(message);
            return;
        }
    }
    QtMessageHandler last = nullptr;
    {
        const std::lock_guard lock(chainLock);
        last = handlerBefore;
    }
    const QMessageLogContext context(Part(message.file), message.line, Part(message.function),
                                     Part(message.category));
    last(message.type, context, message.text);
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    PassOnFrom(0, {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

void SetMessageFilter(MessageLink link, MessageFilter filter) {
    const std::lock_guard lock(chainLock);
    filters[static_cast<std::size_t>(link)] = std::move(filter);
    if (handlerBefore == nullptr) {
        handlerBefore = qInstallMessageHandler(OnMessage);
    }
}

void PassOnAfter(MessageLink link, const QtMessage& message) {
    PassOnFrom(static_cast<std::size_t>(link) + 1, message);
}

} // namespace timer
