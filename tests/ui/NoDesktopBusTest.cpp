#include "CountingBeeper.h"
#include "support/WindowTestSupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>

using timer::testing::ManualWakeup;

namespace timer {

// Neither a session bus nor a system bus: no dock hears of the count and nothing holds sleep
// off, silently, and the count is the same as anywhere.
class NoDesktopBusTest : public QObject {
    Q_OBJECT

private slots:
    void theCountGoesOnWithNoBusAtAll() {
        testing::CountingBeeper beeper;
        ManualWakeup* clock = nullptr;
        const std::unique_ptr<TForm1> form = testing::ShowWindow(&clock, &beeper);
        QVERIFY(form);
        const testing::Controls controls(*form);
        QTest::failOnWarning(QRegularExpression(".*"));
        QElapsedTimer elapsed;
        elapsed.start();
        controls.SetAction->trigger();
        controls.TimeEdit->setText("3");
        QTest::keyClick(controls.TimeEdit, Qt::Key_Return);
        controls.StartAction->trigger();
        clock->Advance(std::chrono::seconds(1));
        controls.PauseAction->trigger();
        controls.StartAction->trigger();
        clock->Advance(std::chrono::seconds(2));
        QCOMPARE(controls.Display->text(), "0");
        clock->Advance(std::chrono::seconds(601));
        QVERIFY(beeper.beeps > 0);
        controls.PauseAction->trigger();
        QVERIFY(!form->Timer1->Enabled());
        QVERIFY(elapsed.elapsed() < 10000);
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::NoDesktopBusTest)
#include "NoDesktopBusTest.moc"
