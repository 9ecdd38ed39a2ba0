#include "LauncherEntry.h"

#include "ProgramIdentity.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>

namespace timer {
namespace {

const QString kInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");

QString AppUri() {
    return QStringLiteral("application://") +
           QString::fromUtf8(identity::kAppId.data(),
                             static_cast<qsizetype>(identity::kAppId.size())) +
           QStringLiteral(".desktop");
}

// The path libunity gives an entry: its URI hashed the way GLib hashes strings. Readers take
// the signal from any path; a reader that asks the entry for its state (Query) finds it there.
QString EntryPath(const QString& uri) {
    std::uint32_t hash = 5381;
    for (const char c : uri.toUtf8()) {
        hash = hash * 33 + static_cast<std::uint32_t>(static_cast<signed char>(c));
    }
    return QStringLiteral("/com/canonical/unity/launcherentry/") + QString::number(hash);
}

// The Unity launcher entry protocol: an Update signal with the properties, sent from the
// program's own connection, which Qt keeps for the program's life. A reader forgets an entry
// whose sender has left the bus, so the connection must stay.
class UnityLauncherEntry final : public QObject, public LauncherEntry {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.Unity.LauncherEntry")

public:
    UnityLauncherEntry() : uri_(AppUri()), path_(EntryPath(uri_)) {}
    ~UnityLauncherEntry() override {
        if (registered_) {
            QDBusConnection::sessionBus().unregisterObject(path_);
        }
    }
    UnityLauncherEntry(const UnityLauncherEntry&) = delete;
    UnityLauncherEntry& operator=(const UnityLauncherEntry&) = delete;

    void Update(const LauncherEntryState& state) override {
        state_ = state;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return;
        }
        if (!registered_) {
            registered_ = bus.registerObject(path_, this, QDBusConnection::ExportScriptableSlots);
        }
        QDBusMessage update =
            QDBusMessage::createSignal(path_, kInterface, QStringLiteral("Update"));
        update << uri_ << Properties();
        bus.send(update);
    }

public slots:
    // What libunity's entries answer: the properties shown now.
    Q_SCRIPTABLE QVariantMap Query() const { return Properties(); }

private:
    QVariantMap Properties() const {
        return {{QStringLiteral("progress"), state_.progress},
                {QStringLiteral("progress-visible"), state_.progressVisible},
                {QStringLiteral("urgent"), state_.urgent}};
    }

    const QString uri_;
    const QString path_;
    LauncherEntryState state_;
    bool registered_ = false;
};

} // namespace

std::unique_ptr<LauncherEntry> MakeLauncherEntry() {
    return std::make_unique<UnityLauncherEntry>();
}

} // namespace timer

#include "UnityLauncherEntry.moc"
