#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QtGlobal>

#include <signal.h>

// The test's target defines PRIVATE_SESSION_BUS_CONFIG, the daemon's configuration.
namespace timer::testing {

// A bus daemon of the test's own; its address goes where the program looks for the bus.
class PrivateBus {
public:
    bool Start(const char* addressVariable) {
        daemon_.start("dbus-daemon", {"--config-file=" PRIVATE_SESSION_BUS_CONFIG, "--nofork",
                                      "--print-address=1"});
        if (!daemon_.waitForStarted()) {
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (!daemon_.canReadLine() && waited.elapsed() < 10000) {
            daemon_.waitForReadyRead(100);
        }
        address = QString::fromUtf8(daemon_.readLine()).trimmed();
        return !address.isEmpty() && qputenv(addressVariable, address.toUtf8());
    }
    ~PrivateBus() {
        Resume();
        daemon_.terminate();
        daemon_.waitForFinished();
    }
    // The daemon stops answering, with every connection to it left open.
    void Stall() { ::kill(static_cast<pid_t>(daemon_.processId()), SIGSTOP); }
    void Resume() { ::kill(static_cast<pid_t>(daemon_.processId()), SIGCONT); }

    QString address;

private:
    QProcess daemon_;
};

} // namespace timer::testing
