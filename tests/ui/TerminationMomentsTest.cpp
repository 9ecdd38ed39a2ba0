#include "Application.h"
#include "ProgramIdentity.h"
#include "SavedSettings.h"
#include "TerminationSignals.h"
#include "TimerUnit.h"
#include "VirtualScreens.h"
#include "support/FakeWindowManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

using News = timer::WindowManager::FrameNews;
using PlaceState = timer::TElasticForm::PlaceState;

namespace timer {
namespace {

constexpr const char* kMomentOption = "--signal-at";
constexpr const char* kBeforeTheApplication = "before the application object";
constexpr const char* kDuringTheErrorBox = "during FormCreate's error box";
constexpr const char* kWhileTheShowingWaits = "while the first showing waits for the frame";
constexpr const char* kAfterTheShowing = "after the first showing";

const QMargins kOpenbox{1, 20, 1, 5};

// Polls until the condition holds, then runs the step once.
void Once(QObject& context, std::function<bool()> condition, std::function<void()> step) {
    auto* poll = new QTimer(&context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, condition, step] {
        if (condition()) {
            poll->stop();
            step();
        }
    });
    poll->start(10);
}

// The program's own run, as its main makes it, under a window manager that tells frames on
// request, with SIGTERM raised at the moment named. Its status is the program's.
int RunUntilSignalled(int argc, char** argv, const QByteArray& moment) {
    if (moment == kBeforeTheApplication) {
        std::raise(SIGTERM);
    }
    TApplication application(argc, argv);
    SetVirtualScreenPlatforms({});
    EndOnTerminationSignals();
    if (moment == kDuringTheErrorBox) {
        Once(
            application, [] { return QApplication::activeModalWidget() != nullptr; },
            [] { std::raise(SIGTERM); });
    }
    TForm1 form;
    auto manager = std::make_unique<testing::FakeWindowManager>(News::OnRequest);
    testing::FakeWindowManager& answering = *manager;
    answering.Requested = [&] {
        if (moment == kWhileTheShowingWaits) {
            std::raise(SIGTERM);
            return;
        }
        QTimer::singleShot(0, &form, [&] { answering.Tell(kOpenbox); });
    };
    form.Frame().SetWindowManager(std::move(manager));
    if (moment == kAfterTheShowing) {
        // The user moves the window once it is on the screen: what is saved is where it is.
        Once(
            form,
            [&] {
                return form.windowHandle() != nullptr && form.windowHandle()->isExposed() &&
                       form.ElasticForm1->CurrentPlace() == PlaceState::Placed;
            },
            [&] {
                form.windowHandle()->setPosition(301, 220);
                Once(
                    form, [&] { return form.geometry().topLeft() == QPoint(301, 220); },
                    [] { std::raise(SIGTERM); });
            });
    }
    return application.Run(form);
}

// What the run before kept, or what this one saves: the reset time and format row 2, and the
// window at 140, 90, 300, 200 as stored, or moved to 300, 200.
QByteArray Saved(const char* resetTime, int left, int top) {
    const std::string text = testing::SavedSettings()
                                 .WithText("resetTime", resetTime)
                                 .WithInteger("itemIndex", 2)
                                 .WithBounds(left, top, 300, 200)
                                 .FileText();
    return QByteArray::fromStdString(text);
}

} // namespace

// A termination signal ends the program at whichever moment it comes, with one save of what the
// program holds then, and no bounds the window never had. Each moment is a run of the program
// of its own: a termination request is for good.
class TerminationMomentsTest : public QObject {
    Q_OBJECT

private slots:
    void theProgramEndsAndSavesWhatItHolds_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("endsBySignal");
        QTest::addColumn<QByteArray>("saved");
        // The handlers are not there yet: the signal ends the process at once, before anything
        // was loaded, and the settings stay as they were.
        QTest::newRow(kBeforeTheApplication)
            << Saved("90", 140, 90) << true << Saved("90", 140, 90);
        QTest::newRow(kDuringTheErrorBox) << Saved("", 140, 90) << false << Saved("", 140, 90);
        QTest::newRow(kWhileTheShowingWaits)
            << Saved("90", 140, 90) << false << Saved("90", 140, 90);
        QTest::newRow(kAfterTheShowing) << Saved("90", 140, 90) << false << Saved("90", 300, 200);
    }
    void theProgramEndsAndSavesWhatItHolds() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, endsBySignal);
        QFETCH(QByteArray, saved);
        const QTemporaryDir config;
        QVERIFY(config.isValid());
        const QString folder =
            config.path() + "/" +
            QString::fromUtf8(identity::kSettingsFolder.data(), identity::kSettingsFolder.size());
        const QString path = folder + "/" +
                             QString::fromUtf8(identity::kSettingsFileName.data(),
                                               identity::kSettingsFileName.size());
        QVERIFY(QDir().mkpath(folder));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(stored) == stored.size());
        file.close();

        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config.path());
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {kMomentOption, QString::fromLatin1(QTest::currentDataTag())});
        // Generous: a signal lost leaves the window running, and the deadline ends it.
        if (!run.waitForFinished(60000)) {
            run.kill();
            run.waitForFinished();
            QFAIL("the program did not end on the signal");
        }
        if (endsBySignal) {
            QCOMPARE(run.exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(run.exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.exitCode(), 0);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
    }
};

} // namespace timer

// With the option, the program's own run; without it, the test that starts those runs.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], timer::kMomentOption) == 0) {
        return timer::RunUntilSignalled(argc, argv, argv[2]);
    }
    QCoreApplication application(argc, argv);
    timer::TerminationMomentsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TerminationMomentsTest.moc"
