#include "TimerUnit.h"
#include "support/WindowTestSupport.h"

#include <QRegularExpression>

#include <memory>

using PlaceState = timer::TElasticForm::PlaceState;

Q_DECLARE_METATYPE(timer::elastic::Bounds)

namespace timer {

// The window on a desktop whose one screen is of nothing, as Qt lists it while every monitor
// is switched off: it shows its design, scales nothing from that screen, and keeps what it
// started from.
class NoScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    TElasticForm& Elastic() { return *form->ElasticForm1; }

private slots:
    void init() {
        testing::ForgetSettings();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Point size")));
        form = std::make_unique<TForm1>();
    }
    void cleanup() { form.reset(); }

    void theWindowWaitsWithItsDesignControls() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(Elastic().CurrentPlace(), PlaceState::AwaitingScreen);
        const testing::Controls controls(*form);
        QCOMPARE(controls.Display->geometry(), QRect(8, 40, 209, 49));
        QCOMPARE(controls.StartButton->geometry(), QRect(8, 8, 65, 25));
        QCOMPARE(controls.FormatCombo->geometry(), QRect(8, 104, 121, 22));
        QVERIFY(controls.StartButton->isVisible());
    }

    void theBoundsKeptAreThoseItStartedFrom_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<elastic::Bounds>("kept");
        QTest::newRow("a first run: the design's") << false << elastic::Bounds{192, 109, 233, 160};
        QTest::newRow("stored ones, as stored") << true << elastic::Bounds{140, 90, 300, 200};
    }
    void theBoundsKeptAreThoseItStartedFrom() {
        QFETCH(bool, stored);
        QFETCH(elastic::Bounds, kept);
        if (stored) {
            testing::KeepStoredBounds(Elastic(), {140, 90, 300, 200});
        }
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Moved and sized from outside, as a window manager may while no monitor is on.
        form->windowHandle()->setGeometry(1, 20, 160, 160);
        QTRY_COMPARE(form->size(), QSize(160, 160));
        QCOMPARE(Elastic().BoundsToKeep(), kept);
        form->close();
        QCOMPARE(Elastic().BoundsToKeep(), kept);
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::NoScreenTest)
#include "NoScreenTest.moc"
