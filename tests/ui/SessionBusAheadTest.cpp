#include "SessionBusAhead.h"
#include "support/PrivateBus.h"
#include "support/WindowTestSupport.h"

#include <QDBusConnection>
#include <QTest>

namespace timer {

namespace {

// Qt names the connection its sessionBus() makes; looked up by that name, none is made.
QDBusConnection DefaultSessionBus() {
    return QDBusConnection(QStringLiteral("qt_default_session_bus"));
}

} // namespace

// The session bus is connected from a thread of its own, and the connection is the one Qt's
// own users of the bus (its accessibility bridge among them) find on the form's thread.
class SessionBusAheadTest : public QObject {
    Q_OBJECT

    testing::PrivateBus session;

private slots:
    void initTestCase() { QVERIFY(session.Start("DBUS_SESSION_BUS_ADDRESS")); }

    void theSessionBusIsConnectedAheadAndFoundByTheFormsThread() {
        QVERIFY(!DefaultSessionBus().isConnected());
        { const SessionBusAhead ahead; }
        QVERIFY(DefaultSessionBus().isConnected());
        QCOMPARE(QDBusConnection::sessionBus().baseService(), DefaultSessionBus().baseService());
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QDBusConnection::sessionBus().name());
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::SessionBusAheadTest)
#include "SessionBusAheadTest.moc"
