#include "DisplayLoss.h"
#include "Exceptions.h"
#include "SavedSettings.h"
#include "TerminationSignals.h"
#include "TimerUnit.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <memory>
#include <optional>
#include <thread>

namespace timer {

// How a run ends when no one can answer a box: in a test, an error box that was not
// expected fails the test at once; when the display is lost, the last task runs on the GUI
// thread before Qt ends the process; on a termination signal while the real box is open,
// the box closes, then the window, and the window's settings are saved when it goes. Once
// such a signal has come the program is ending for good, so the cases run in this order,
// in this process only.
class EndingTest : public QObject {
    Q_OBJECT

    static QByteArray Saved() {
        QFile file(testing::SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray File(const testing::SavedSettings& settings) {
        return QByteArray::fromStdString(settings.FileText());
    }

private slots:
    void initTestCase() {
        testing::ForgetSettings();
        EndOnTerminationSignals();
    }

    void anErrorBoxNoTestExpectedFailsTheTestAtOnce() {
        QEXPECT_FAIL("", "the box fails the test instead of waiting for a click", Continue);
        TApplication::Instance()->HandleException(ERegistryException("Failed to get data for 'x'"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void aLostDisplayRunsTheLastTaskOnceOnTheGuiThread() {
        int runs = 0;
        bool onGuiThread = false;
        OnDisplayLoss([&] {
            ++runs;
            onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        qWarning("The window broke its promise");
        QCOMPARE(runs, 0);
        std::thread events(
            [] { qWarning("The Wayland connection broke. Did the Wayland compositor die?"); });
        QTRY_COMPARE(runs, 1);
        events.join();
        QVERIFY(onGuiThread);
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
        QCOMPARE(runs, 1);
    }

    void aSignalWhileABoxIsOpenClosesTheBoxThenTheWindow() {
        auto form = testing::ShowWindow();
        QVERIFY(form);
        const testing::Controls controls(*form);
        controls.FormatCombo->setCurrentIndex(3);
        controls.SetAction->trigger();
        controls.TimeEdit->clear();
        // The real box: its loop runs inside the handler that failed, so the signal is
        // sent from within it, once the box is up.
        std::optional<testing::RealErrorBox> realBox(std::in_place);
        bool boxSeen = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != nullptr && !boxSeen) {
                boxSeen = true;
                std::raise(SIGTERM);
            }
        });
        poll.start(10);
        controls.StartButton->setFocus(Qt::OtherFocusReason);
        poll.stop();
        realBox.reset();
        QVERIFY(boxSeen);
        QVERIFY(TerminationRequested());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!form->isVisible());
        form.reset();
        QCOMPARE(
            Saved(),
            File(testing::SavedSettings().WithText("resetTime", "").WithInteger("itemIndex", 3)));
    }

    void whileEndingAnErrorShowsNoBoxThatWouldWait() {
        {
            const testing::RealErrorBox realBox;
            TApplication::Instance()->HandleException(
                EConvertError("'' is not a valid integer value"));
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void aWindowMadeWhileEndingIsPlacedClosedAndSaved() {
        testing::ForgetSettings();
        auto form = std::make_unique<TForm1>();
        QCOMPARE(TApplication::Instance()->Run(*form), 0);
        QVERIFY(!form->isVisible());
        form.reset();
        QCOMPARE(Saved(), File(testing::SavedSettings()));
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::EndingTest)
#include "EndingTest.moc"
