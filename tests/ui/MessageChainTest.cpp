#include "MessageChain.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace timer {
namespace {

Q_LOGGING_CATEGORY(testCategory, "timer.test")

// What reached the handler that was in place before the chain, in order.
QStringList printed;

void Print(QtMsgType, const QMessageLogContext& context, const QString& text) {
    printed << QString::fromLatin1(context.category) + ' ' + text;
}

// Every link of the chain, as each test sets it; the handler before the chain stays for the
// whole run, since the chain takes it once.
class MessageChainTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qInstallMessageHandler(Print); }

    void SetUp() override { printed.clear(); }
    void TearDown() override {
        for (const MessageLink link :
             {MessageLink::DesktopOpening, MessageLink::DisplayLoss, MessageLink::RuntimeFolder}) {
            SetMessageFilter(link, nullptr);
        }
    }

    // A link that notes each message and passes it on.
    static void Note(MessageLink link, const char* name) {
        SetMessageFilter(link, [link, name](const QtMessage& message) {
            printed << QString::fromLatin1(name) + ' ' + message.text;
            PassOnAfter(link, message);
        });
    }
};

// The order is the chain's, never that in which the links were filled.
TEST_F(MessageChainTest, AMessagePassesTheLinksInTheChainsOrderThenTheHandlerBefore) {
    Note(MessageLink::RuntimeFolder, "runtime");
    Note(MessageLink::DisplayLoss, "loss");
    Note(MessageLink::DesktopOpening, "opening");
    qWarning("hello");
    EXPECT_EQ(printed,
              QStringList({"opening hello", "loss hello", "runtime hello", "default hello"}));
}

TEST_F(MessageChainTest, ALinkThatKeepsAMessageDropsItOrPassesItOnLaterToTheLinksAfterIt) {
    QList<QtMessage> kept;
    SetMessageFilter(MessageLink::DesktopOpening,
                     [&kept](const QtMessage& message) { kept << message; });
    Note(MessageLink::RuntimeFolder, "runtime");
    qCWarning(testCategory, "held");
    qWarning("dropped");
    EXPECT_TRUE(printed.isEmpty());
    SetMessageFilter(MessageLink::DesktopOpening, nullptr);
    PassOnAfter(MessageLink::DesktopOpening, kept.front());
    qWarning("after");
    EXPECT_EQ(printed,
              QStringList({"runtime held", "timer.test held", "runtime after", "default after"}));
}

} // namespace
} // namespace timer
