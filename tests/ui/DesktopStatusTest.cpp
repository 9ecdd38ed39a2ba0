#include "CountingBeeper.h"
#include "support/PrivateBus.h"
#include "support/WindowTestSupport.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QVariantMap>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <optional>

using timer::testing::ManualWakeup;

namespace timer {
namespace {

const QString kEntryInterface = "com.canonical.Unity.LauncherEntry";
const QString kPortalService = "org.freedesktop.portal.Desktop";
const QString kPortalPath = "/org/freedesktop/portal/desktop";
const QString kLogindService = "org.freedesktop.login1";
const QString kLogindPath = "/org/freedesktop/login1";
constexpr uint kPortalSuspendFlag = 4;

// A stand-in of a service on a connection of its own. One that is told to hold its answers
// keeps every call unanswered until the test answers it, as a service that hangs would.
class StandIn : public QObject {
public:
    StandIn(const QString& address, const QString& name)
        : bus_(QDBusConnection::connectToBus(address, name)) {}
    ~StandIn() override { QDBusConnection::disconnectFromBus(bus_.name()); }

    bool Offer(const QString& service, const QString& path) {
        return bus_.registerObject(path, this, QDBusConnection::ExportAllSlots) &&
               bus_.registerService(service);
    }
    void Answer(const QDBusMessage& reply) { bus_.send(reply); }

    bool holdAnswers = false;
    QList<QDBusMessage> unanswered;

protected:
    QDBusConnection bus_;
};

// A portal request: closing it ends what it asked for.
class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    FakeRequest(QObject* portal, QString handle, QStringList& closed)
        : QObject(portal), handle_(std::move(handle)), closed_(closed) {}

public slots:
    void Close() { closed_ << handle_; }

private:
    QString handle_;
    QStringList& closed_;
};

// The desktop's inhibit portal: each inhibition is a request object, closed to end it.
class FakePortal : public StandIn {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    using StandIn::StandIn;

    struct Inhibition {
        QString window;
        uint flags;
        QVariantMap options;
        QString handle;
    };
    QList<Inhibition> inhibitions;
    QStringList closed;

    QStringList Held() const {
        QStringList held;
        for (const Inhibition& inhibition : inhibitions) {
            if (!closed.contains(inhibition.handle)) {
                held << inhibition.handle;
            }
        }
        return held;
    }

    // What the portal answers to a call it has held.
    static QDBusMessage HandleReply(const QDBusMessage& call, const QString& handle) {
        return call.createReply(QVariant::fromValue(QDBusObjectPath(handle)));
    }

public slots:
    QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options,
                            const QDBusMessage& call) {
        const QString handle =
            kPortalPath + "/request/test/t" + QString::number(inhibitions.size() + 1);
        inhibitions.append({window, flags, options, handle});
        auto* request = new FakeRequest(this, handle, closed);
        bus_.registerObject(handle, request, QDBusConnection::ExportAllSlots);
        if (holdAnswers) {
            call.setDelayedReply(true);
            unanswered.append(call);
        }
        return QDBusObjectPath(handle);
    }
};

// logind's manager on the system bus: a block lasts while a copy of the descriptor it hands
// out stays open, which it sees as the end of its own end of a pipe.
class FakeLogind : public StandIn {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    using StandIn::StandIn;
    ~FakeLogind() override {
        for (const Block& block : blocks) {
            ::close(block.readEnd);
        }
    }

    struct Block {
        QStringList arguments;
        int readEnd;
    };
    QList<Block> blocks;

    int HeldCount() const {
        int held = 0;
        for (const Block& block : blocks) {
            pollfd end{block.readEnd, POLLIN, 0};
            held += ::poll(&end, 1, 0) == 0 ? 1 : 0;
        }
        return held;
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode, const QDBusMessage& call) {
        int ends[2];
        if (::pipe(ends) != 0) {
            qFatal("no pipe");
        }
        blocks.append({{what, who, why, mode}, ends[0]});
        const QDBusUnixFileDescriptor handed(ends[1]);
        ::close(ends[1]);
        if (holdAnswers) {
            call.setDelayedReply(true);
            unanswered.append(call.createReply(QVariant::fromValue(handed)));
        }
        return handed;
    }
};

// What a dock hears: every launcher entry update on the bus, from any sender and path.
class EntryListener : public QObject {
    Q_OBJECT

public:
    explicit EntryListener(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, "entry-listener")) {
        bus_.connect(QString(), QString(), kEntryInterface, "Update", this,
                     SLOT(OnUpdate(QDBusMessage)));
        // Calls from one connection are handled in order: the match rule is in place after.
        bus_.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                 "org.freedesktop.DBus", "ListNames"));
    }
    ~EntryListener() override { QDBusConnection::disconnectFromBus(bus_.name()); }

    QList<QDBusMessage> updates;

    QVariantMap Last() const {
        return updates.isEmpty() ? QVariantMap()
                                 : qdbus_cast<QVariantMap>(updates.last().arguments().at(1));
    }

private slots:
    void OnUpdate(const QDBusMessage& update) { updates << update; }

private:
    QDBusConnection bus_;
};

QVariantMap Shown(double progress, bool visible, bool urgent) {
    return {{"progress", progress}, {"progress-visible", visible}, {"urgent", urgent}};
}

} // namespace

// The count outside the window on private buses: the launcher entry a dock reads, and sleep
// held off through the portal or, without one, logind; none of them ever holds the count up.
class DesktopStatusTest : public QObject {
    Q_OBJECT

    testing::PrivateBus session;
    testing::PrivateBus system;
    std::unique_ptr<EntryListener> dock;
    std::unique_ptr<FakePortal> portal;
    std::unique_ptr<FakeLogind> logind;
    std::unique_ptr<TForm1> form;
    ManualWakeup* clock = nullptr;
    testing::CountingBeeper beeper;

    void Tick(int seconds = 1) { clock->Advance(std::chrono::seconds(seconds)); }

    void Enter(const QString& text) {
        const testing::Controls controls(*form);
        controls.SetAction->trigger();
        controls.TimeEdit->setText(text);
        QTest::keyClick(controls.TimeEdit, Qt::Key_Return);
    }
    void Start() { form->findChild<QAction*>("StartAction")->trigger(); }
    void Pause() { form->findChild<QAction*>("PauseAction")->trigger(); }

    // Everything the window sent on a bus before now has been handled, and what came back:
    // a call of the window's own connection is answered after them.
    static void Settle(const QDBusConnection& bus) {
        const QDBusPendingCall answer = bus.asyncCall(QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames"));
        QTRY_VERIFY(answer.isFinished());
        QCoreApplication::processEvents();
    }
    static void Settle() {
        Settle(QDBusConnection::sessionBus());
        Settle(QDBusConnection::systemBus());
    }

    void StartPortal() {
        portal = std::make_unique<FakePortal>(session.address, "fake-portal");
        QVERIFY(portal->Offer(kPortalService, kPortalPath));
    }

private slots:
    void initTestCase() {
        QVERIFY(session.Start("DBUS_SESSION_BUS_ADDRESS"));
        QVERIFY(system.Start("DBUS_SYSTEM_BUS_ADDRESS"));
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QDBusConnection::sessionBus().name());
        QDBusConnection::disconnectFromBus(QDBusConnection::systemBus().name());
    }

    void init() {
        testing::ForgetSettings();
        beeper = testing::CountingBeeper();
        dock = std::make_unique<EntryListener>(session.address);
        logind = std::make_unique<FakeLogind>(system.address, "fake-logind");
        QVERIFY(logind->Offer(kLogindService, kLogindPath));
        form = testing::ShowWindow(&clock, &beeper);
        QVERIFY(form);
    }

    void cleanup() {
        form.reset();
        portal.reset();
        logind.reset();
        dock.reset();
    }

    // Qt's first use of a bus waits for its daemon, however long: the window reaches the
    // system bus only once its daemon has answered. First, while nothing of this process
    // has used the system bus yet.
    void aStalledSystemBusHoldsNothingUp() {
        system.Stall();
        QElapsedTimer elapsed;
        elapsed.start();
        Enter("1:00");
        Start();
        // No portal has answered: the window turns to logind.
        Settle(QDBusConnection::sessionBus());
        Tick();
        Settle(QDBusConnection::sessionBus());
        Tick();
        QCOMPARE(testing::Controls(*form).Display->text(), "58");
        QVERIFY(elapsed.elapsed() < 5000);
        system.Resume();
        QTRY_COMPARE(logind->HeldCount(), 1);
        Pause();
        QTRY_COMPARE(logind->HeldCount(), 0);
    }

    // The dock's entry, one update a tick while counting and none while nothing changes.
    void theLauncherEntryFollowsTheCount() {
        Enter("4");
        Settle();
        QVERIFY(dock->updates.isEmpty());
        Start();
        QTRY_COMPARE(dock->updates.size(), 1);
        const QDBusMessage first = dock->updates.first();
        QCOMPARE(first.arguments().at(0).toString(), "application://com.quorvane.Timer.desktop");
        // Where libunity would send it from: the URI hashed as GLib hashes strings.
        QCOMPARE(first.path(), "/com/canonical/unity/launcherentry/3152579046");
        QCOMPARE(dock->Last(), Shown(0.0, true, false));
        Tick();
        QTRY_COMPARE(dock->Last(), Shown(0.25, true, false));
        Pause();
        Tick(5);
        Start();
        Settle();
        QCOMPARE(dock->updates.size(), 2);
        Tick();
        QTRY_COMPARE(dock->Last(), Shown(0.5, true, false));
        Tick(2);
        QTRY_COMPARE(dock->Last(), Shown(1.0, true, true));
        const qsizetype ringing = dock->updates.size();
        QCOMPARE(ringing, 4);
        Tick();
        Tick();
        Settle();
        QCOMPARE(dock->updates.size(), ringing);
        Pause();
        QTRY_COMPARE(dock->Last(), Shown(0.0, false, false));
    }

    // A dock that starts after the count asks the entry what it shows.
    void theEntryAnswersWhatItShows() {
        Enter("4");
        Start();
        Tick();
        QTRY_COMPARE(dock->updates.size(), 2);
        const QDBusMessage update = dock->updates.last();
        QDBusMessage query = QDBusMessage::createMethodCall(update.service(), update.path(),
                                                            kEntryInterface, "Query");
        const QDBusPendingReply<QVariantMap> answer =
            QDBusConnection::sessionBus().asyncCall(query);
        QTRY_VERIFY(answer.isFinished());
        QVERIFY2(!answer.isError(), qPrintable(answer.error().message()));
        QCOMPARE(answer.value(), Shown(0.25, true, false));
    }

    // GNOME's and KDE's own idle suspend respect the portal's inhibition, and only it.
    void thePortalHoldsSleepOffWhileCounting() {
        StartPortal();
        Enter("1:00");
        Start();
        QTRY_COMPARE(portal->inhibitions.size(), 1);
        const FakePortal::Inhibition& taken = portal->inhibitions.first();
        QCOMPARE(taken.window, "");
        QCOMPARE(taken.flags, kPortalSuspendFlag);
        QCOMPARE(taken.options.value("reason"), QVariant("A countdown is running"));
        Tick();
        Pause();
        QTRY_COMPARE(portal->closed, QStringList({taken.handle}));
        QCOMPARE(logind->blocks.size(), 0);
        Start();
        QTRY_COMPARE(portal->Held().size(), 1);
        form.reset();
        QTRY_VERIFY(portal->Held().isEmpty());
    }

    void withoutAPortalLogindBlocksSleep() {
        Enter("1:00");
        Start();
        QTRY_COMPARE(logind->HeldCount(), 1);
        QCOMPARE(logind->blocks.first().arguments,
                 QStringList({"sleep", "Timer", "A countdown is running", "block"}));
        Tick();
        Pause();
        QTRY_COMPARE(logind->HeldCount(), 0);
        Start();
        QTRY_COMPARE(logind->HeldCount(), 1);
        testing::Controls(*form).SetAction->trigger();
        QTRY_COMPARE(logind->HeldCount(), 0);
        QCOMPARE(logind->blocks.size(), 2);
    }

    // A forgotten alarm does not keep a laptop awake for hours.
    void ringingHoldsSleepOffForTenMinutes() {
        Enter("1");
        Start();
        Tick();
        QCOMPARE(form->Engine().SecondsLeft(), 0u);
        QTRY_COMPARE(logind->HeldCount(), 1);
        Tick(599);
        Settle();
        QCOMPARE(logind->HeldCount(), 1);
        Tick();
        QTRY_COMPARE(logind->HeldCount(), 0);
        QVERIFY(form->Timer1->Enabled());
        Tick(100);
        Settle();
        QCOMPARE(logind->blocks.size(), 1);
    }

    void aBlockLetGoBeforeItsAnswerIsLetGoWhenItComes_data() {
        QTest::addColumn<bool>("throughThePortal");
        QTest::addColumn<bool>("windowClosed");
        QTest::newRow("portal, paused") << true << false;
        QTest::newRow("logind, paused") << false << false;
        QTest::newRow("portal, the window closed") << true << true;
        QTest::newRow("logind, the window closed") << false << true;
    }
    void aBlockLetGoBeforeItsAnswerIsLetGoWhenItComes() {
        QFETCH(bool, throughThePortal);
        QFETCH(bool, windowClosed);
        if (throughThePortal) {
            StartPortal();
            portal->holdAnswers = true;
        } else {
            logind->holdAnswers = true;
        }
        StandIn& service = throughThePortal ? static_cast<StandIn&>(*portal) : *logind;
        Enter("1:00");
        Start();
        QTRY_COMPARE(service.unanswered.size(), 1);
        if (windowClosed) {
            form.reset();
        } else {
            Pause();
            Start();
            Pause();
            Settle();
        }
        QCOMPARE(service.unanswered.size(), 1);
        if (throughThePortal) {
            const QDBusMessage call = portal->unanswered.takeFirst();
            portal->Answer(FakePortal::HandleReply(call, portal->inhibitions.first().handle));
            QTRY_VERIFY(portal->Held().isEmpty());
        } else {
            logind->Answer(logind->unanswered.takeFirst());
            Settle();
            QTRY_COMPARE(logind->HeldCount(), 0);
        }
    }

    // Services that take the calls and never answer: nothing waits for them.
    void servicesThatNeverAnswerHoldNothingUp() {
        StartPortal();
        portal->holdAnswers = true;
        logind->holdAnswers = true;
        QTest::failOnWarning(QRegularExpression(".*"));
        QElapsedTimer elapsed;
        elapsed.start();
        Enter("3");
        Start();
        QTRY_COMPARE(portal->unanswered.size(), 1);
        Tick();
        Pause();
        Start();
        Tick(2);
        QCOMPARE(form->Engine().SecondsLeft(), 0u);
        QCOMPARE(testing::Controls(*form).Display->text(), "0");
        Pause();
        // Far below the bus's own deadline for an answer (25 s).
        QVERIFY(elapsed.elapsed() < 10000);
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::DesktopStatusTest)
#include "DesktopStatusTest.moc"
