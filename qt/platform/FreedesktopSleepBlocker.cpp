#include "SleepBlocker.h"

#include "BusAnswers.h"
#include "ProgramIdentity.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace timer {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
// The portal's flag for suspending; logout, user switching and idleness are left alone.
constexpr uint kPortalSuspend = 4;

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");

// A block on sleep through the desktop, asked for without waiting. The portal is asked first:
// GNOME's and KDE's own idle suspend respect what it holds. Where it does not answer, logind
// holds the block for as long as its descriptor stays open.
//
// One take is asked at a time; what is wanted may change while it is on its way, and the
// answer is judged against what is wanted when it comes.
class FreedesktopSleepBlocker final : public QObject, public SleepBlocker {
    Q_OBJECT

public:
    ~FreedesktopSleepBlocker() override { Release(); }

    void Take(const QString& reason) override {
        wanted_ = true;
        if (asking_ || Held()) {
            return;
        }
        asking_ = true;
        reason_ = reason;
        AskPortal();
    }

    void Release() override {
        wanted_ = false;
        if (portalRequest_) {
            ClosePortalRequest(*portalRequest_);
            portalRequest_.reset();
        }
        logindBlock_ = QDBusUnixFileDescriptor();
    }

private:
    bool Held() const { return portalRequest_.has_value() || logindBlock_.isValid(); }

    void AskPortal() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            AskLogind();
            return;
        }
        QDBusMessage inhibit = QDBusMessage::createMethodCall(
            kPortalService, kPortalPath, kPortalInhibit, QStringLiteral("Inhibit"));
        inhibit << QString() << kPortalSuspend << QVariantMap{{QStringLiteral("reason"), reason_}};
        Await(
            bus.asyncCall(inhibit),
            [this](const QDBusPendingCall& answer) {
                const QDBusPendingReply<QDBusObjectPath> reply = answer;
                if (reply.isError()) {
                    AskLogind();
                    return;
                }
                asking_ = false;
                if (wanted_) {
                    portalRequest_ = reply.value().path();
                } else {
                    ClosePortalRequest(reply.value().path());
                }
            },
            [](const QDBusPendingCall& answer) {
                const QDBusPendingReply<QDBusObjectPath> reply = answer;
                if (!reply.isError()) {
                    ClosePortalRequest(reply.value().path());
                }
            });
    }

    // The system bus is first reached once its daemon is known to answer.
    void AskLogind() {
        if (!systemBusAnswered_) {
            WhenBusAnswers(SystemBusAddress(), *this, [this](bool answers) {
                systemBusAnswered_ = answers;
                if (answers && wanted_) {
                    AskLogind();
                } else {
                    asking_ = false;
                }
            });
            return;
        }
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) {
            asking_ = false;
            return;
        }
        QDBusMessage inhibit = QDBusMessage::createMethodCall(
            kLogindService, kLogindPath, kLogindManager, QStringLiteral("Inhibit"));
        inhibit << QStringLiteral("sleep")
                << QString::fromUtf8(identity::kProduct.data(),
                                     static_cast<qsizetype>(identity::kProduct.size()))
                << reason_ << QStringLiteral("block");
        Await(bus.asyncCall(inhibit), [this](const QDBusPendingCall& answer) {
            asking_ = false;
            const QDBusPendingReply<QDBusUnixFileDescriptor> reply = answer;
            if (!reply.isError() && wanted_) {
                logindBlock_ = reply.value();
            }
        });
    }

    // The answer goes to this blocker, or to `orphaned` once the blocker is gone: a take let
    // go with the window, before its answer came, is let go when it comes. A logind answer
    // needs nothing: its descriptor closes with the answer.
    void Await(const QDBusPendingCall& call, std::function<void(const QDBusPendingCall&)> answered,
               std::function<void(const QDBusPendingCall&)> orphaned = nullptr) {
        auto* watcher = new QDBusPendingCallWatcher(call, QCoreApplication::instance());
        connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                [blocker = QPointer(this), answered = std::move(answered),
                 orphaned = std::move(orphaned)](QDBusPendingCallWatcher* finished) {
                    finished->deleteLater();
                    if (blocker) {
                        answered(*finished);
                    } else if (orphaned) {
                        orphaned(*finished);
                    }
                });
    }

    // The portal holds the block until its request is closed, or the program leaves the bus.
    static void ClosePortalRequest(const QString& request) {
        QDBusMessage close = QDBusMessage::createMethodCall(kPortalService, request, kPortalRequest,
                                                            QStringLiteral("Close"));
        close.setAutoStartService(false);
        QDBusConnection::sessionBus().send(close);
    }

    bool wanted_ = false;
    bool asking_ = false;
    bool systemBusAnswered_ = false;
    QString reason_;
    std::optional<QString> portalRequest_;
    QDBusUnixFileDescriptor logindBlock_;
};

} // namespace

std::unique_ptr<SleepBlocker> MakeSleepBlocker() {
    return std::make_unique<FreedesktopSleepBlocker>();
}

} // namespace timer

#include "FreedesktopSleepBlocker.moc"
