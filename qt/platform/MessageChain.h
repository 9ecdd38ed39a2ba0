#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace timer {

// One of Qt's messages, kept whole, so that a link may hold it back and pass it on later.
struct QtMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// The one handler of Qt's messages in the program: a chain of links, which every message
// passes in the order below, whatever order the links were put in it; after the last link it
// reaches the handler that was in place before the chain (Qt's own, which prints it, or a test
// framework's). An empty link passes every message on.
enum class MessageLink {
    // While the application object is made: every message held back (DesktopReach.h).
    DesktopOpening,
    // Every message passed on, then the display's loss acted on once it has been told
    // (DisplayLoss.h).
    DisplayLoss,
    // Qt's warning about a missing XDG_RUNTIME_DIR dropped (QuietRuntimeFolder.h).
    RuntimeFolder,
};

// What a link does with a message that reaches it: pass it on with PassOnAfter (its own link
// named), keep it to pass on later, or drop it. It may be called on any thread.
using MessageFilter = std::function<void(const QtMessage& message)>;

// Puts the filter in its link, in place of the one there; an empty filter empties the link. The
// first filter put installs the chain as Qt's message handler.
void SetMessageFilter(MessageLink link, MessageFilter filter);

// Hands the message to the links after the one named, and then to the handler before the chain.
void PassOnAfter(MessageLink link, const QtMessage& message);

} // namespace timer
