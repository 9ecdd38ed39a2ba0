/*
 * Runs the timer window against a fake notification service on a bus daemon started for the test,
 * and checks when the end of a count sends a notice and when that notice is withdrawn. A case
 * starts a count, moves time on with the manual clock and reads what the fake recorded. Window and
 * fake use separate connections but live in one thread, so a call reaches the fake only while the
 * event loop runs; hence the QTRY macros. Before checking that nothing more was sent, a case waits
 * for the answer to a later message.
 */
#include "AssistiveTechnology.h"
#include "CountingBeeper.h"
#include "support/WindowTestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QRegularExpression>
#include <QVariantMap>

#include <memory>

using timer::testing::ErrorBoxes;
using timer::testing::ManualWakeup;

namespace timer {
namespace {

const QString kService = "org.freedesktop.Notifications";
const QString kPath = "/org/freedesktop/Notifications";

// A notification service of the test's own, on its own connection to the test's bus: it
// keeps what it is asked and answers like a real one.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The fields stand in the order of Notify's parameters, because Notify fills them by position.
    struct Notice {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout;
    };

    explicit FakeNotifications(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, "fake-notifications")) {}
    // Qt keeps connections by name, so without this the next case's fake would be handed this same
    // connection again.
    ~FakeNotifications() override { QDBusConnection::disconnectFromBus(bus_.name()); }

    bool Start() {
        // The object goes on the bus before the name does, so whoever finds the service also finds
        // its methods. The result is false if either step fails.
        return bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
               bus_.registerService(kService);
    }
    void Stop() { bus_.unregisterService(kService); }

    // What a server sends when the user picks an action on a notice.
    void InvokeAction(uint id, const QString& key) {
        // The signal is broadcast with no addressee, so the window has to tell its own notice by
        // the id.
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, "ActionInvoked");
        signal << id << key;
        bus_.send(signal);
    }

    QList<Notice> notices;
    // Ids in the order they were withdrawn, repeats included, so a second withdrawal of one notice
    // shows up.
    QList<uint> closed;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout) {
        notices.append(
            {appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
        // The notice is already in the list here, so the first new one gets 40 + 1 = 41, the id
        // the cases below expect. A notice that replaces another keeps the id it was sent with.
        return replacesId != 0 ? replacesId : 40 + static_cast<uint>(notices.size());
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {"actions", "body"}; }
    // Qt D-Bus returns the non-const reference parameters as further results after the return
    // value, so the caller gets "fake", "test", "1", "1.2".
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = "test";
        version = "1";
        specVersion = "1.2";
        return "fake";
    }

private:
    QDBusConnection bus_;
};

} // namespace

// The alarm behind other windows: the notice on a private session bus, sent only when the
// window is not the active one, its action, and its withdrawal.
class AlarmNoticeTest : public QObject {
    Q_OBJECT

    QProcess busDaemon;
    QString busAddress;
    std::unique_ptr<FakeNotifications> server;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QWidget> otherWindow;
    // Set by ShowWindow in init(); Tick() can be used only after that.
    ManualWakeup* clock = nullptr;
    testing::CountingBeeper beeper;

    void Tick(int seconds = 1) { clock->Advance(std::chrono::seconds(seconds)); }

    void StartCount(const QString& text) {
        const testing::Controls controls(*form);
        controls.SetAction->trigger();
        controls.TimeEdit->setText(text);
        QTest::keyClick(controls.TimeEdit, Qt::Key_Return);
        controls.StartAction->trigger();
    }

    bool PutAnotherWindowInFront() {
        otherWindow = std::make_unique<QWidget>();
        otherWindow->setWindowTitle("Another program");
        otherWindow->show();
        otherWindow->activateWindow();
        // Both halves matter: the other window has become active, and the timer's has stopped
        // being so.
        return QTest::qWaitForWindowActive(otherWindow.get()) && !form->isActiveWindow();
    }

    // Everything the window sent before now has reached the service: messages from one
    // connection to one service arrive in order.
    void WaitForTheService() {
        // The call is asynchronous because the fake answers from this same thread: a blocking wait
        // would keep it from ever running. The answer also follows any signal the fake sent
        // earlier, so those have reached this connection too.
        const QDBusPendingCall answer = QDBusConnection::sessionBus().asyncCall(
            QDBusMessage::createMethodCall(kService, kPath, kService, "GetServerInformation"));
        QTRY_VERIFY(answer.isFinished());
    }

    // The same for the bus itself, when no service is there to answer.
    void WaitForTheBus() {
        const QDBusPendingCall answer = QDBusConnection::sessionBus().asyncCall(
            QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", "ListNames"));
        QTRY_VERIFY(answer.isFinished());
        // Delivers what is still queued, such as the bus's error answer to a call for a service
        // that has no owner.
        QCoreApplication::processEvents();
    }

    void CountBehindAnotherWindow() {
        StartCount("3");
        QVERIFY(PutAnotherWindowInFront());
    }

    void ReachZeroBehindAnotherWindow() {
        CountBehindAnotherWindow();
        Tick(3);
        QCOMPARE(form->Engine().SecondsLeft(), 0u);
    }

private slots:
    void initTestCase() {
        // With --nofork the daemon stays this process's child, so terminate() reaches it; the
        // address is printed to standard output, where readLine() picks it up.
        busDaemon.start("dbus-daemon", {"--config-file=" PRIVATE_SESSION_BUS_CONFIG, "--nofork",
                                        "--print-address=1"});
        QVERIFY2(busDaemon.waitForStarted(), "dbus-daemon did not start");
        QTRY_VERIFY_WITH_TIMEOUT(busDaemon.canReadLine(), 10000);
        busAddress = QString::fromUtf8(busDaemon.readLine()).trimmed();
        // Must come before the first use of sessionBus(): Qt opens that connection once and keeps
        // it, so a later change of the variable would have no effect.
        qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QDBusConnection::sessionBus().name());
        busDaemon.terminate();
        QVERIFY(busDaemon.waitForFinished());
    }

    void init() {
        testing::ForgetSettings();
        beeper = testing::CountingBeeper();
        server = std::make_unique<FakeNotifications>(busAddress);
        // The service is up before the window is made, so the window never sees a bus without it,
        // except where a case stops it.
        QVERIFY(server->Start());
        form = testing::ShowWindow(&clock, &beeper);
        QVERIFY(form);
    }

    void cleanup() {
        // The window goes first, while the service it may still call is there.
        form.reset();
        otherWindow.reset();
        server.reset();
        // Clears the hook for the next case, since it is not part of the window and would outlive
        // it.
        SetAssistiveTechnologyHook({});
    }

    void aCountReachingZeroBehindAnotherWindowSendsOneNotice() {
        ReachZeroBehindAnotherWindow();
        QTRY_COMPARE(server->notices.size(), 1);
        const FakeNotifications::Notice& notice = server->notices.front();
        QCOMPARE(notice.appName, "Timer");
        QCOMPARE(notice.replacesId, 0u);
        QCOMPARE(notice.appIcon, "com.quorvane.Timer");
        QCOMPARE(notice.summary, "Time is up");
        QCOMPARE(notice.body, "The countdown from 3 has ended.");
        // Actions come as pairs of key and label; the key, "action", is what the service sends
        // back when the button is picked.
        QCOMPARE(notice.actions, QStringList({"action", "Pause"}));
        QCOMPARE(notice.hints.value("desktop-entry"), QVariant("com.quorvane.Timer"));
        QCOMPARE(notice.hints.value("urgency"), QVariant::fromValue(uchar{2}));
        QCOMPARE(notice.expireTimeout, 0);

        // The alarm rings on for three seconds more, which must not bring a second notice.
        Tick(3);
        QCOMPARE(beeper.beeps, 1);
        WaitForTheService();
        QCOMPARE(server->notices.size(), 1);
    }

    void itsActionPausesTheAlarm() {
        ReachZeroBehindAnotherWindow();
        QTRY_COMPARE(server->notices.size(), 1);
        server->InvokeAction(41, "action");
        QTRY_VERIFY(!form->Timer1->Enabled());
        Tick();
        // Had the alarm gone on, this tick would have beeped once, as it does in the next case.
        QCOMPARE(beeper.beeps, 0);
    }

    void anActionOnAnotherNoticeLeavesTheAlarmRinging() {
        ReachZeroBehindAnotherWindow();
        QTRY_COMPARE(server->notices.size(), 1);
        // One half is wrong each time: the right key with a foreign id, then the right id with
        // another key.
        server->InvokeAction(7, "action");
        server->InvokeAction(41, "default");
        WaitForTheService();
        QVERIFY(form->Timer1->Enabled());
        Tick();
        QCOMPARE(beeper.beeps, 1);
    }

    void pauseOrSetWithdrawsIt_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("Pause") << "PauseAction";
        QTest::newRow("Set") << "SetAction";
    }
    void pauseOrSetWithdrawsIt() {
        QFETCH(QString, action);
        ReachZeroBehindAnotherWindow();
        QTRY_COMPARE(server->notices.size(), 1);
        form->findChild<QAction*>(action)->trigger();
        QTRY_COMPARE(server->closed, QList<uint>({41}));
        // The notice is gone by now, so another Pause must not withdraw it a second time.
        form->findChild<QAction*>("PauseAction")->trigger();
        WaitForTheService();
        QCOMPARE(server->closed, QList<uint>({41}));
    }

    void pauseBeforeTheServiceAnswersStillWithdrawsIt() {
        ReachZeroBehindAnotherWindow();
        // Nothing waits for the notice to arrive first. The id comes only with the service's
        // answer, so the withdrawal has to follow once that is in.
        form->findChild<QAction*>("PauseAction")->trigger();
        QTRY_COMPARE(server->closed, QList<uint>({41}));
    }

    void aCountReachingZeroInFrontSendsNone() {
        StartCount("3");
        QVERIFY(form->isActiveWindow());
        Tick(4);
        QCOMPARE(beeper.beeps, 1);
        WaitForTheService();
        QVERIFY(server->notices.isEmpty());
    }

    // A user who follows the window through a screen reader or a braille display may
    // neither see the flashing panel nor hear the beep.
    void withAnAssistiveTechnologyACountReachingZeroInFrontSendsOne() {
        SetAssistiveTechnologyHook([] { return true; });
        StartCount("3");
        QVERIFY(form->isActiveWindow());
        Tick(3);
        QTRY_COMPARE(server->notices.size(), 1);
        QCOMPARE(server->notices.front().body, "The countdown from 3 has ended.");
        form->findChild<QAction*>("PauseAction")->trigger();
        QTRY_COMPARE(server->closed, QList<uint>({41}));
    }

    void withoutAServiceNothingIsReportedAndTheAlarmRings() {
        const ErrorBoxes boxes;
        // Only the name is given up; the object and its lists remain, so notices can still be
        // checked at the end.
        server->Stop();
        CountBehindAnotherWindow();
        // From here on a warning with any text fails the case, which covers sending the notice and
        // withdrawing it.
        QTest::failOnWarning(QRegularExpression(".*"));
        Tick(3);
        WaitForTheBus();
        Tick();
        QCOMPARE(beeper.beeps, 1);
        form->findChild<QAction*>("PauseAction")->trigger();
        WaitForTheBus();
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(server->notices.isEmpty());
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::AlarmNoticeTest)
#include "AlarmNoticeTest.moc"
