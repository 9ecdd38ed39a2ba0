#include "TimerUnit.h"
#include "support/FakeWindowManager.h"
#include "support/WindowTestSupport.h"

#include <QScreen>

#include <memory>

using timer::testing::FakeWindowManager;
using News = timer::WindowManager::FrameNews;

namespace timer {

// Screens of two scales: a window made on one and moved to the other before it is shown can
// leave Qt 6.4 unsure of the scale of its pixels, so the window is made only at its first
// showing, once it is on the screen of its start place.
class MixedScalesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    FakeWindowManager* manager = nullptr;

private slots:
    void init() {
        testing::ForgetSettings();
        form = std::make_unique<TForm1>();
        auto fake = std::make_unique<FakeWindowManager>(News::OnRequest);
        manager = fake.get();
        form->Frame().SetWindowManager(std::move(fake));
    }
    void cleanup() { form.reset(); }

    void theScreensAreOfTwoScales() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QVERIFY(screens[0]->devicePixelRatio() != screens[1]->devicePixelRatio());
    }

    void noFrameIsAskedForAheadAndTheFirstShowingAsksForIt() {
        form->ElasticForm1->AskFrameAhead();
        QCOMPARE(manager->requests, 0);
        QVERIFY(!form->testAttribute(Qt::WA_WState_Created));
        form->show();
        QCOMPARE(manager->requests, 1);
        manager->Tell(QMargins(1, 20, 1, 5));
        QTRY_VERIFY(form->isVisible());
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::MixedScalesTest)
#include "MixedScalesTest.moc"
