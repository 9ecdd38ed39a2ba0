/*
 * Checks that the display and the time field give the same usage hint, both as a tooltip and as
 * their accessible description. Each data row names one control, which is found in a freshly shown
 * window and sent a tooltip event.
 */
#include "support/WindowTestSupport.h"

#include <QHelpEvent>
#include <QToolTip>

namespace timer {

// A new user finds the notations and the keys where the time is shown and typed.
class UsageHintTest : public QObject {
    Q_OBJECT

    const QString hint = "Durations, typed after Set:\n"
                         "150 \u2014 150 seconds\n"
                         "2:30 \u2014 2 minutes 30 seconds\n"
                         "1:02:03 \u2014 1 hour 2 minutes 3 seconds\n"
                         "1h30m \u2014 1 hour 30 minutes\n"
                         "90s \u2014 90 seconds\n"
                         "2m30 \u2014 2 minutes 30 seconds\n"
                         "Keys: Ctrl+S Start, Ctrl+P Pause, Ctrl+T Set; Enter applies the time.";

private slots:
    void init() { testing::ForgetSettings(); }

    void theDisplayAndTheTimeFieldShowTheNotationsAndKeys_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("display") << "Display";
        QTest::newRow("time field") << "TimeEdit";
    }
    void theDisplayAndTheTimeFieldShowTheNotationsAndKeys() {
        QFETCH(QString, control);
        const auto form = testing::ShowWindow();
        QVERIFY(form);
        // The time field is visible only once Set has opened it.
        testing::ControlsOf(form).SetAction->trigger();
        QWidget* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget->isVisible());

        const QPoint middle = widget->rect().center();
        // Sent straight to the widget, so there is no hover delay, and the display is reached
        // though the field lies over it.
        QHelpEvent hover(QEvent::ToolTip, middle, widget->mapToGlobal(middle));
        QApplication::sendEvent(widget, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
        QCOMPARE(widget->accessibleDescription(), hint);
        // The tooltip is shared by the whole application: one left showing could satisfy the next
        // row's check.
        QToolTip::hideText();
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::UsageHintTest)
#include "UsageHintTest.moc"
