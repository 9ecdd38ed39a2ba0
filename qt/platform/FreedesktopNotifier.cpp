#include "DesktopNotifier.h"

#include "ProgramIdentity.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace timer {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = kService;
const QString kActionKey = QStringLiteral("action");
// Critical: the alarm rings until it is paused, so the notice stays until then too.
constexpr uchar kCriticalUrgency = 2;
constexpr int kNeverExpires = 0;

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A client of org.freedesktop.Notifications. Every call is asynchronous: a service that
// is slow, being started or absent never holds up the window.
class FreedesktopNotifier final : public QObject, public DesktopNotifier {
    Q_OBJECT

public:
    ~FreedesktopNotifier() override { Withdraw(); }

    void Show(const QString& summary, const QString& body, const QString& actionLabel) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return;
        }
        Listen(bus);
        QDBusMessage notify =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
        const QString appId = FromView(identity::kAppId);
        const QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                                {QStringLiteral("urgency"), QVariant::fromValue(kCriticalUrgency)}};
        notify << FromView(identity::kProduct) << shownId_ << appId << summary << body
               << QStringList{kActionKey, actionLabel} << hints << kNeverExpires;
        const int request = ++request_;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, request](QDBusPendingCallWatcher* finished) {
                    finished->deleteLater();
                    const QDBusPendingReply<uint> reply = *finished;
                    if (reply.isError()) {
                        return;
                    }
                    Shown(request, reply.value());
                });
    }

    void Withdraw() override {
        ++request_;
        if (shownId_ != 0) {
            Close(shownId_);
            shownId_ = 0;
        }
    }

private slots:
    void OnActionInvoked(uint id, const QString& key) {
        if (id == shownId_ && id != 0 && key == kActionKey && OnAction) {
            OnAction();
        }
    }

    void OnNotificationClosed(uint id, uint) {
        if (id == shownId_) {
            shownId_ = 0;
        }
    }

private:
    // A reply to a request overtaken by Withdraw or by a newer Show comes for a notice
    // nobody wants any more.
    void Shown(int request, uint id) {
        if (request != request_) {
            if (id != shownId_) {
                Close(id);
            }
            return;
        }
        shownId_ = id;
    }

    static void Close(uint id) {
        QDBusMessage close = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("CloseNotification"));
        close.setAutoStartService(false);
        close << id;
        QDBusConnection::sessionBus().send(close);
    }

    // Signals from any sender: naming the service would make Qt look its owner up with a
    // call that waits. The ids tell our notices apart.
    void Listen(QDBusConnection& bus) {
        if (listening_) {
            return;
        }
        listening_ = true;
        bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(OnActionInvoked(uint, QString)));
        bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(OnNotificationClosed(uint, uint)));
    }

    bool listening_ = false;
    int request_ = 0;
    uint shownId_ = 0;
};

} // namespace

std::unique_ptr<DesktopNotifier> MakeDesktopNotifier() {
    return std::make_unique<FreedesktopNotifier>();
}

} // namespace timer

#include "FreedesktopNotifier.moc"
