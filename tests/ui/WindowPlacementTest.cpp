#include "TimerUnit.h"
#include "VirtualScreens.h"
#include "support/FakeWindowManager.h"
#include "support/WindowTestSupport.h"

#include <QTimer>
#include <QWindow>

#include <memory>

using timer::testing::FakeWindowManager;
using News = timer::WindowManager::FrameNews;
using PlaceState = timer::TElasticForm::PlaceState;

Q_DECLARE_METATYPE(timer::elastic::Bounds)
Q_DECLARE_METATYPE(timer::WindowManager::FrameNews)

namespace timer {

// The window's start placement as the window manager tells the frame, on an offscreen screen of
// 1028 x 742 with no margins. With openbox's frame (1, 20, 1, 5) the maximised window is
// 1030 x 752 and the design bounds scale to 192 110 233 161, a client area of 193 130 231 136;
// with no frame it is 1028 x 742, and 191 108 232 159 is the client area.
class WindowPlacementTest : public QObject {
    Q_OBJECT

    const QMargins kOpenbox{1, 20, 1, 5};
    const QRect kClientWithFrame{193, 130, 231, 136};
    const QRect kClientWithoutFrame{191, 108, 232, 159};

    std::unique_ptr<TForm1> form;
    FakeWindowManager* manager = nullptr;

    void UseManager(News news, bool placesWindows = false) {
        auto fake = std::make_unique<FakeWindowManager>(news, placesWindows);
        manager = fake.get();
        form->Frame().SetWindowManager(std::move(fake));
    }

    TElasticForm& Elastic() { return *form->ElasticForm1; }

    void ExpectPlaced(const QRect& client) {
        QTRY_COMPARE_WITH_TIMEOUT(Elastic().CurrentPlace(), PlaceState::Placed, 5000);
        QCOMPARE(form->geometry(), client);
    }

    // What the window still has to deliver before a state can be called unchanged.
    static void Settle() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
    }

private slots:
    void init() {
        testing::ForgetSettings();
        form = std::make_unique<TForm1>();
    }
    void cleanup() {
        form.reset();
        SetVirtualScreenPlatforms({});
    }

    void aManagerThatAnswersGetsAskedAndTheWindowWaitsForItsFrame() {
        UseManager(News::OnRequest);
        form->show();
        QCOMPARE(manager->requests, 1);
        Settle();
        QVERIFY(!form->isVisible());
        manager->Tell(kOpenbox);
        QTRY_VERIFY(form->isVisible());
        ExpectPlaced(kClientWithFrame);
        QCOMPARE(form->OuterRect(), QRect(192, 110, 233, 161));
    }

    // Asked for as the form is built, the frame is usually set by the first showing, though
    // the program, busy building, has not handled the news yet.
    void aFrameAskedForAheadAndSetIsReadAtTheFirstShowingWhichDoesNotWait() {
        UseManager(News::OnRequest);
        Elastic().AskFrameAhead();
        QCOMPARE(manager->requests, 1);
        QVERIFY(form->testAttribute(Qt::WA_WState_Created));
        manager->SetUnnoticed(kOpenbox);
        form->show();
        QVERIFY(form->isVisible());
        QCOMPARE(manager->requests, 1);
        ExpectPlaced(kClientWithFrame);
    }

    void aFrameAskedForAheadAndNotYetSetIsWaitedForWithoutAskingAgain() {
        UseManager(News::OnRequest);
        Elastic().AskFrameAhead();
        form->show();
        Settle();
        QVERIFY(!form->isVisible());
        QCOMPARE(manager->requests, 1);
        manager->Tell(kOpenbox);
        QTRY_VERIFY(form->isVisible());
        ExpectPlaced(kClientWithFrame);
    }

    void noFrameIsAskedForAheadOfAManagerThatTellsNoneOnRequest_data() {
        QTest::addColumn<News>("news");
        QTest::newRow("told after mapping") << News::AfterMapping;
        QTest::newRow("never told") << News::Never;
        QTest::newRow("the platform's own") << News::FromPlatform;
    }
    void noFrameIsAskedForAheadOfAManagerThatTellsNoneOnRequest() {
        QFETCH(News, news);
        UseManager(news);
        Elastic().AskFrameAhead();
        QCOMPARE(manager->requests, 0);
        QVERIFY(!form->testAttribute(Qt::WA_WState_Created));
    }

    void aWindowClosedWhileItWaitsForItsFrameIsNeverShownAndEndsTheRun() {
        UseManager(News::OnRequest);
        form->show();
        form->close();
        manager->Tell(kOpenbox);
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!form->isVisible());
    }

    void readingsThatCannotBeAFrameAreDropped() {
        UseManager(News::OnRequest);
        form->show();
        manager->Tell(QMargins(0, 0, -230, -164));
        manager->Tell(std::nullopt);
        manager->Tell(QMargins(400, 20, 400, 5));
        Settle();
        QVERIFY(!form->isVisible());
        manager->Tell(kOpenbox);
        QTRY_VERIFY(form->isVisible());
        ExpectPlaced(kClientWithFrame);
    }

    void aManagerThatNeverAnswersGetsTheWindowWithoutAFrameAndMayTellItLater() {
        UseManager(News::OnRequest);
        form->show();
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 5 * TWindowPlacement::kFrameDeadline.count());
        QCOMPARE(Elastic().CurrentPlace(), PlaceState::AwaitingFrame);
        QCOMPARE(form->geometry(), kClientWithoutFrame);
        manager->Tell(kOpenbox);
        ExpectPlaced(kClientWithFrame);
    }

    void aFrameToldAfterMappingPlacesTheWindowAgain() {
        UseManager(News::AfterMapping);
        form->show();
        QVERIFY(form->isVisible());
        QCOMPARE(manager->requests, 0);
        QCOMPARE(Elastic().CurrentPlace(), PlaceState::AwaitingFrame);
        QCOMPARE(form->geometry(), kClientWithoutFrame);
        const int relayouts = Elastic().RelayoutCount();
        manager->Tell(kOpenbox);
        ExpectPlaced(kClientWithFrame);
        QVERIFY(Elastic().RelayoutCount() > relayouts);
    }

    void aWindowMovedBeforeItsFrameIsToldStaysWhereTheUserPutIt() {
        UseManager(News::AfterMapping);
        form->show();
        form->windowHandle()->setPosition(300, 200);
        QTRY_COMPARE(form->geometry().topLeft(), QPoint(300, 200));
        manager->Tell(kOpenbox);
        QTRY_COMPARE(Elastic().CurrentPlace(), PlaceState::Placed);
        QCOMPARE(form->geometry().topLeft(), QPoint(300, 200));
        QCOMPARE(form->geometry().size(), kClientWithoutFrame.size());
    }

    // As the window manager frames the window, Qt may report for a moment the client's place
    // inside the frame as its position; that is no move, and the window is placed again. (A
    // frame of 2, 20, 2, 5: the offscreen platform keeps windows 2 pixels from the screen's
    // edge. The maximised window is 1032 x 752, the design bounds scale to 192 110 233 161.)
    void aWindowReportedInsideItsNewFrameIsPlacedAgain() {
        const QMargins frame{2, 20, 2, 5};
        UseManager(News::AfterMapping);
        form->show();
        form->setGeometry(QRect(QPoint(frame.left(), frame.top()), form->size()));
        QTRY_COMPARE(form->geometry().topLeft(), QPoint(frame.left(), frame.top()));
        manager->Tell(frame);
        ExpectPlaced(QRect(194, 130, 229, 136));
    }

    void aManagerThatTellsNoFramePlacesTheWindowAsIfItHadNone() {
        UseManager(News::Never);
        form->show();
        QVERIFY(form->isVisible());
        ExpectPlaced(kClientWithoutFrame);
        QCOMPARE(form->OuterRect(), kClientWithoutFrame);
    }

    // A manager started while the window is open (one restarting) frames it where it is.
    void aFrameToldLaterWhereNoneWasToldIsKeptWithTheBounds() {
        UseManager(News::Never);
        form->show();
        ExpectPlaced(kClientWithoutFrame);
        manager->Tell(kOpenbox);
        QCOMPARE(form->Frame().DeviceMargins(), kOpenbox);
        Settle();
        QCOMPARE(form->geometry(), kClientWithoutFrame);
        form->close();
        QCOMPARE(Elastic().BoundsToKeep(), (elastic::Bounds{190, 88, 234, 184}));
    }

    void theKeptBoundsCarryTheToldFrame() {
        UseManager(News::OnRequest);
        form->show();
        manager->Tell(kOpenbox);
        ExpectPlaced(kClientWithFrame);
        form->close();
        QCOMPARE(Elastic().BoundsToKeep(), (elastic::Bounds{192, 110, 233, 161}));
    }

    // The offscreen platform's own frame is 2 pixels all round.
    void closingWhileMaximisedOrMinimisedKeepsTheNormalBounds_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("minimised") << Qt::WindowMinimized;
    }
    void closingWhileMaximisedOrMinimisedKeepsTheNormalBounds() {
        QFETCH(Qt::WindowState, state);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->setGeometry(302, 202, 296, 196);
        form->setWindowState(state);
        QTRY_COMPARE(form->windowState(), state);
        form->close();
        QCOMPARE(Elastic().BoundsToKeep(), (elastic::Bounds{300, 200, 300, 200}));
    }

    // As the window manager takes a new window over, Qt may report it for a moment where it
    // sits inside its new frame, before the window system shows it (seen with openbox: 0, 0).
    void aWindowClosedBeforeItIsShownOnScreenKeepsThePlaceItWasGiven() {
        UseManager(News::Never);
        form->show();
        QVERIFY(!form->windowHandle()->isExposed());
        form->move(0, 0);
        form->close();
        QCOMPARE(Elastic().BoundsToKeep(), (elastic::Bounds{191, 108, 232, 159}));
    }

    // Bounds on the offscreen or minimal platform's screen mean nothing on a desktop.
    void onAPlatformThatMakesUpItsScreensTheBoundsStartedFromAreKept_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<elastic::Bounds>("kept");
        QTest::newRow("a first run: the design's") << false << elastic::Bounds{192, 109, 233, 160};
        QTest::newRow("stored ones, as stored") << true << elastic::Bounds{140, 90, 300, 200};
    }
    void onAPlatformThatMakesUpItsScreensTheBoundsStartedFromAreKept() {
        QFETCH(bool, stored);
        QFETCH(elastic::Bounds, kept);
        SetVirtualScreenPlatforms(DefaultVirtualScreenPlatforms());
        if (stored) {
            testing::KeepStoredBounds(Elastic(), {140, 90, 300, 200});
        }
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->windowHandle()->setGeometry(300, 200, 400, 300);
        QTRY_COMPARE(form->size(), QSize(400, 300));
        QCOMPARE(Elastic().BoundsToKeep(), kept);
        form->close();
        QCOMPARE(Elastic().BoundsToKeep(), kept);
    }

    void whereTheCompositorPlacesWindowsOnlyTheSizeIsGivenAndTheStoredPlaceKept() {
        UseManager(News::FromPlatform, true);
        testing::KeepStoredBounds(Elastic(), {700, 400, 300, 200});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->size(), QSize(296, 196));
        QVERIFY(form->pos() != QPoint(702, 402));
        form->resize(346, 246);
        form->close();
        QCOMPARE(Elastic().BoundsToKeep(), (elastic::Bounds{700, 400, 350, 250}));
    }

    void whereTheCompositorPlacesWindowsAFirstRunKeepsTheScaledDesignPlace() {
        UseManager(News::FromPlatform, true);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->close();
        QCOMPARE(Elastic().BoundsToKeep(), (elastic::Bounds{192, 109, 233, 160}));
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::WindowPlacementTest)
#include "WindowPlacementTest.moc"
