/*
 * Finds out whether a message bus daemon responds, without blocking the event loop. The address is
 * parsed to a Unix socket, a BusProbe connects and sends the opening of the D-Bus handshake, and
 * the first full line back, an error or the deadline settles the result. Each outcome goes through
 * Finish, which queues the callback and then disposes of the probe. The probe is a child of the
 * caller's context, so if that is destroyed first, the callback is not run.
 */
#include "BusAnswers.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>

namespace timer {
namespace {

using namespace std::chrono_literals;

// A daemon that works answers in milliseconds, even on a busy machine.
constexpr auto kDeadline = 10s;

struct SocketName {
    QByteArray name;
    bool abstract = false;
};

// The first Unix socket an address names: "unix:path=..." or "unix:abstract=...", among
// addresses separated by ';', values escaped with '%'.
std::optional<SocketName> UnixSocketOf(const QString& address) {
    for (const QString& entry : address.split(u';', Qt::SkipEmptyParts)) {
        if (!entry.startsWith(QLatin1String("unix:"))) {
            continue;
        }
        for (const QString& pair : entry.mid(5).split(u',')) {
            const qsizetype equals = pair.indexOf(u'=');
            const QString key = pair.left(equals);
            // "unix:path=/tmp/a%20b,guid=1" gives the path "/tmp/a b". A pair without '=' has
            // equals at -1 and is skipped.
            if (equals > 0 && (key == QLatin1String("path") || key == QLatin1String("abstract"))) {
                return SocketName{QUrl::fromPercentEncoding(pair.mid(equals + 1).toUtf8()).toUtf8(),
                                  key == QLatin1String("abstract")};
            }
        }
    }
    return std::nullopt;
}

int ConnectTo(const SocketName& socketName) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts after a zero byte, which the cleared address already holds.
    const std::size_t offset = socketName.abstract ? 1 : 0;
    if (socketName.name.isEmpty() ||
        offset + static_cast<std::size_t>(socketName.name.size()) >= sizeof(address.sun_path)) {
        return -1;
    }
    std::memcpy(address.sun_path + offset, socketName.name.constData(),
                static_cast<std::size_t>(socketName.name.size()));
    // The length counts a path's closing zero but nothing after an abstract name, where each byte
    // counted is part of the name. Past the family field, "/run/bus" takes 9 bytes and abstract
    // "bus" takes 4.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               static_cast<std::size_t>(socketName.name.size()) +
                                               (socketName.abstract ? 0 : 1));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return -1;
    }
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// One try: the handshake's first line sent, the daemon's first line awaited.
class BusProbe final : public QObject {
public:
    BusProbe(QObject& context, std::function<void(bool)> answered)
        : QObject(&context), answered_(std::move(answered)) {}
    ~BusProbe() override {
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }
    // A copy would close the same descriptor a second time.
    BusProbe(const BusProbe&) = delete;
    BusProbe& operator=(const BusProbe&) = delete;

    void Start(const SocketName& socketName) {
        socket_ = ConnectTo(socketName);
        // The handshake opens with a zero byte, then the user id's decimal digits written in hex:
        // 1000 becomes "31303030".
        const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " +
                                 QByteArray::number(::getuid()).toHex() + "\r\n";
        // MSG_NOSIGNAL turns a closed peer into an error return; SIGPIPE would end the program. A
        // partly sent line counts as failure too.
        if (socket_ < 0 ||
            ::send(socket_, hello.constData(), static_cast<std::size_t>(hello.size()),
                   MSG_NOSIGNAL) != hello.size()) {
            Finish(false);
            return;
        }
        reading_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
        connect(reading_, &QSocketNotifier::activated, this, [this] { Read(); });
        deadline_.setSingleShot(true);
        deadline_.setTimerType(Qt::PreciseTimer);
        connect(&deadline_, &QTimer::timeout, this, [this] { Finish(false); });
        // Started once and not extended by partial reads, so it limits the whole wait.
        deadline_.start(kDeadline);
    }

    // Answered after the caller's own handler has returned, as a reply would come.
    void Finish(bool answers) {
        // With the notifier and the timer stopped, neither can bring about a second result before
        // the queued call runs. Both are still idle when Start fails or was not called.
        if (reading_ != nullptr) {
            reading_->setEnabled(false);
        }
        deadline_.stop();
        QMetaObject::invokeMethod(
            this,
            [this, answers] {
                // Moved to a local so that the callback stays alive even if it destroys the
                // context, and the probe with it.
                const auto answered = std::move(answered_);
                deleteLater();
                answered(answers);
            },
            Qt::QueuedConnection);
    }

private:
    // Any line is the daemon's: it is there and answers, whether it accepts or not.
    void Read() {
        char buffer[256];
        const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
        // Zero means the daemon closed the connection before a full line came.
        if (got <= 0) {
            Finish(false);
            return;
        }
        // A line may come in pieces, even split between its "\r" and "\n", so the search covers
        // all that was received.
        received_.append(buffer, got);
        if (received_.contains("\r\n")) {
            Finish(true);
        }
    }

    std::function<void(bool)> answered_;
    int socket_ = -1;
    QSocketNotifier* reading_ = nullptr;
    QTimer deadline_;
    QByteArray received_;
};

} // namespace

void WhenBusAnswers(const QString& address, QObject& context, std::function<void(bool)> answered) {
    auto* probe = new BusProbe(context, std::move(answered));
    if (const std::optional<SocketName> socketName = UnixSocketOf(address)) {
        probe->Start(*socketName);
    } else {
        // An address without a Unix path or abstract name is not tried, and is reported as
        // answering.
        probe->Finish(true);
    }
}

QString SystemBusAddress() {
    const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    // A variable set to nothing counts as unset.
    return address.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket")
                             : address;
}

} // namespace timer
