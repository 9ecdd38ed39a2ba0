/*
 * Works the timer's main window as a user would, with mouse, keys and actions, and checks its
 * look, its count, its colours, its beeps and its error boxes. A test usually enters a time
 * through the editor, starts the count and then moves a hand-driven clock forward, so minutes of
 * counting take no real time. The window gets that clock and a counting beeper when it is made,
 * and both are shared with the tests. Tests that expect an error put a collector or the real box
 * in place before causing it.
 */
#include "Actions.h"
#include "CountingBeeper.h"
#include "DisplayText.h"
#include "Exceptions.h"
#include "TimerUnit.h"
#include "support/WindowTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <thread>

using namespace std::chrono_literals;
using timer::testing::ErrorBoxes;
using timer::testing::ManualWakeup;

namespace timer {

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Filled in by ShowWindow and not owned here; it is used only while the form made with it
    // exists.
    ManualWakeup* clock = nullptr;
    // The window is given its address, so it must outlive the form; its count is what the tests
    // read to know how often the alarm rang.
    testing::CountingBeeper beeper;

    // Moves the clock in one step: Tick(9) is a single advance of nine seconds, not nine advances
    // of one.
    void Tick(int seconds = 1) { clock->Advance(std::chrono::seconds(seconds)); }

    // Types a time into the editor and leaves it with Enter.
    void EnterTime(const QString& text) {
        // Setting a time goes through the Set action, which opens the hidden editor and stops a
        // running count, so a test has to start the count after this call.
        testing::ControlsOf(form).SetAction->trigger();
        testing::ControlsOf(form).TimeEdit->setText(text);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Return);
    }

    // The display paints its background from the palette's Window colour and its digits from
    // WindowText, so the two helpers read the flash colours without grabbing pixels.
    QColor DisplayBackground() const {
        return testing::ControlsOf(form).Display->palette().color(QPalette::Window);
    }
    QColor DisplayFont() const {
        return testing::ControlsOf(form).Display->palette().color(QPalette::WindowText);
    }

private slots:
    // Runs before each data row as well as each plain test, so a row never inherits the time,
    // format or focus of the row before.
    void init() {
        testing::ForgetSettings();
        // Cleared before the window is made with its address, so the count starts at zero for
        // every window.
        beeper = testing::CountingBeeper();
        form = testing::ShowWindow(&clock, &beeper);
        QVERIFY(form);
    }

    // The form goes before the next init, so an old window is never open beside the new one and
    // cannot hold the focus.
    void cleanup() { form.reset(); }

    void controlsAreLaidOutAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("Display") << "Display" << QRect(8, 40, 209, 49) << "0";
        QTest::newRow("StartButton") << "StartButton" << QRect(8, 8, 65, 25) << "&Start";
        QTest::newRow("Button2") << "Button2" << QRect(152, 8, 65, 25) << "&Pause";
        QTest::newRow("Button3") << "Button3" << QRect(152, 96, 65, 25) << "Se&t";
        QTest::newRow("FormatCombo") << "FormatCombo" << QRect(8, 104, 121, 22) << "ssss";
        // The hidden field holds the reset time from the start, so that opening it changes
        // no text before screen readers hear of its focus.
        QTest::newRow("TimeEdit") << "TimeEdit" << QRect(24, 72, 121, 22) << "0";
    }

    void controlsAreLaidOutAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        // The window opens with a client of 229 x 156, which stretches the controls. At exactly
        // 225 x 133 the scale is 1 and they must sit on the design's own rectangles.
        form->resize(225, 133);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->geometry(), geometry);
        // A combo box has no text property, so its current text is read instead. The buttons'
        // texts keep the ampersand that marks the Alt letter.
        QCOMPARE(control->property(name == "FormatCombo" ? "currentText" : "text").toString(),
                 text);
    }

    void windowStartsAsDesigned() {
        QCOMPARE(form->windowTitle(), QString("Timer"));
        QCOMPARE(form->frameGeometry(), QRect(192, 109, 233, 160));
        QCOMPARE(form->font().family(), QString("Arial"));
        QCOMPARE(form->font().pointSize(), 8);
        const QFont digits = testing::ControlsOf(form).Display->font();
        QCOMPARE(digits.family(), QString("Arial"));
        // The design's 30 points times 233 / 225 is 31.07, rounded to 31, while the window font's
        // 8 becomes 8.28 and stays 8.
        QCOMPARE(digits.pointSize(), 31);
        QVERIFY(digits.bold());
        QCOMPARE(testing::ControlsOf(form).Display->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(testing::ControlsOf(form).Display->autoFillBackground());
        QCOMPARE(DisplayBackground(), QColor(Qt::black));
        QCOMPARE(DisplayFont(), QColor(0, 255, 0));
        QVERIFY(!testing::ControlsOf(form).TimeEdit->isVisible());
        QStringList rows;
        for (int row = 0; row < testing::ControlsOf(form).FormatCombo->count(); ++row) {
            rows << testing::ControlsOf(form).FormatCombo->itemText(row);
        }
        // The order matters beyond looks: other tests choose a format by its row number, such as 2
        // for mm:ss and 5 for __h__m__s.
        QCOMPARE(rows, QStringList({"ssss", "__s", "mm:ss", "__m__s", "hh:mm:ss", "__h__m__s"}));
        QVERIFY(!testing::ControlsOf(form).FormatCombo->isEditable());
        QVERIFY(!form->Timer1->Enabled());
        QCOMPARE(QApplication::focusWidget(), testing::ControlsOf(form).StartButton);
        // Switched on just to read the period from the clock, one tick a second, and off again at
        // once.
        form->Timer1->SetEnabled(true);
        QCOMPARE(clock->Period(), std::chrono::milliseconds(1000));
        form->Timer1->SetEnabled(false);
    }

    // The popup is made as the list first opens, with the design's row height, however it
    // opens; a letter typed on the closed list makes Qt's popup before that.
    void theFormatListsRowsAreAsDesignedWhenItOpens_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("program") << "program";
        QTest::newRow("click") << "click";
        QTest::newRow("alt down") << "alt down";
        QTest::newRow("alt down after a letter typed") << "alt down after a letter typed";
    }

    void theFormatListsRowsAreAsDesignedWhenItOpens() {
        QFETCH(QString, way);
        QComboBox* list = testing::ControlsOf(form).FormatCombo;
        // Looks for the view as a child because QComboBox::view() would itself create the popup,
        // and the check could then never pass.
        QVERIFY2(list->findChild<QAbstractItemView*>() == nullptr,
                 "the popup is made before the list opens");
        if (way == "program") {
            list->showPopup();
        } else if (way == "click") {
            QTest::mouseClick(list, Qt::LeftButton);
        } else {
            list->setFocus();
            if (way == "alt down after a letter typed") {
                // Typing M picks the first row that begins with it, mm:ss; the row __m__s begins
                // with an underscore and does not match. The popup made by this key must still get
                // the design's row height.
                QTest::keyClick(list, Qt::Key_M);
                QCOMPARE(list->currentText(), QString("mm:ss"));
            }
            QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        }
        QTRY_VERIFY(list->view()->isVisible());
        QCOMPARE(list->view()->sizeHintForRow(0), 14);
        // Closes the popup so that it is not still open when the form is destroyed.
        list->hidePopup();
    }

    // Starts from the Start button, which has the focus when the window opens, and goes once round
    // the whole ring. The hidden TimeEdit takes no part in it.
    void tabOrderFollowsTheDesign() {
        QWidget* expected[] = {testing::ControlsOf(form).Button2, testing::ControlsOf(form).Button3,
                               testing::ControlsOf(form).FormatCombo,
                               testing::ControlsOf(form).StartButton};
        for (QWidget* next : expected) {
            // Sent to whichever control has the focus now, since the previous Tab has moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // As on other desktops, the focused control is drawn so once keys are used, also keys
    // that move the focus without Tab (Set, Enter), and not while only the mouse is used.
    void theFocusIsDrawnOnceKeysAreUsed() {
        const testing::Controls controls(*form);
        // Grabbed before a key has been used, as the picture of a focused button without its mark.
        const QImage unmarked = controls.StartButton->grab().toImage();
        QTest::mouseClick(controls.Button3, Qt::LeftButton);
        QVERIFY(controls.TimeEdit->hasFocus());
        // The button has the focus again, reached by mouse alone, so its picture must equal the
        // first one pixel for pixel.
        QTest::mouseClick(controls.StartButton, Qt::LeftButton);
        QVERIFY(controls.StartButton->hasFocus());
        QCOMPARE(controls.StartButton->grab().toImage(), unmarked);
        // Opens the editor by shortcut; Enter then hands the focus back to Start without a Tab,
        // and from then on the mark has to show.
        QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
        QTest::keyClick(controls.TimeEdit, Qt::Key_Return);
        QVERIFY(controls.StartButton->hasFocus());
        QVERIFY(controls.StartButton->grab().toImage() != unmarked);
    }

    void actionsRunFromEveryWayIn_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("way");
        // Three actions by five ways give fifteen rows, named like "Pause by alt letter".
        for (const char* action : {"Start", "Pause", "Set"}) {
            for (const char* way :
                 {"click", "shortcut", "shortcut in the open list", "alt letter", "letter"}) {
                QTest::addRow("%s by %s", action, way) << action << way;
            }
        }
    }

    void actionsRunFromEveryWayIn() {
        QFETCH(QString, action);
        QFETCH(QString, way);
        EnterTime("90");
        // Pause and Set must be seen to stop a count, so one is started first. Start has to find
        // the timer at rest, or its check would pass without the action.
        if (action != "Start") {
            testing::ControlsOf(form).StartAction->trigger();
        }
        // The letters are those after the ampersands in the captions, so Set goes with T and not
        // with S, which belongs to Start.
        const std::map<QString, std::pair<QPushButton*, Qt::Key>> targets = {
            {"Start", {testing::ControlsOf(form).StartButton, Qt::Key_S}},
            {"Pause", {testing::ControlsOf(form).Button2, Qt::Key_P}},
            {"Set", {testing::ControlsOf(form).Button3, Qt::Key_T}}};
        const auto [button, letter] = targets.at(action);
        if (way == "click") {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (way == "shortcut") {
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::ControlModifier);
        } else if (way == "shortcut in the open list") {
            // With the list open the key goes to the control that has the focus then, and the
            // shortcut must still reach the window's action.
            testing::ControlsOf(form).FormatCombo->showPopup();
            QTRY_VERIFY(testing::ControlsOf(form).FormatCombo->view()->isVisible());
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::ControlModifier);
        } else if (way == "alt letter") {
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        } else {
            // Pressed on Button2 for all three actions, so for Start and Set the bare letter has
            // to work from a button that is not its own.
            testing::ControlsOf(form).Button2->setFocus();
            QTest::keyClick(testing::ControlsOf(form).Button2, letter);
        }
        // The checks wait, so an action that runs only once events are handled passes too.
        if (action == "Start") {
            QTRY_VERIFY(form->Timer1->Enabled());
        } else if (action == "Pause") {
            QTRY_VERIFY(!form->Timer1->Enabled());
        } else {
            QTRY_VERIFY(testing::ControlsOf(form).TimeEdit->isVisible());
            QVERIFY(!form->Timer1->Enabled());
        }
        // Matters for the shortcut in the open list: the action must also close the popup.
        QVERIFY(!testing::ControlsOf(form).FormatCombo->view()->isVisible());
    }

    // 1:02:05 is 3600 + 120 + 5 = 3725 seconds. Formats without hours do not wrap at 60 minutes,
    // so the same time reads 62:05 or 62m05s.
    void countdownShowsEachFormatTickByTick_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("ssss") << 0 << QStringList{"3725", "3724", "3723"};
        QTest::newRow("__s") << 1 << QStringList{"3725s", "3724s", "3723s"};
        QTest::newRow("mm:ss") << 2 << QStringList{"62:05", "62:04", "62:03"};
        QTest::newRow("__m__s") << 3 << QStringList{"62m05s", "62m04s", "62m03s"};
        QTest::newRow("hh:mm:ss") << 4 << QStringList{"1:02:05", "1:02:04", "1:02:03"};
        QTest::newRow("__h__m__s") << 5 << QStringList{"1h02m05s", "1h02m04s", "1h02m03s"};
    }

    void countdownShowsEachFormatTickByTick() {
        QFETCH(int, row);
        QFETCH(QStringList, captions);
        testing::ControlsOf(form).FormatCombo->setCurrentIndex(row);
        EnterTime("1:02:05");
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        // The caption is checked before the tick, so the first one is the full time as shown right
        // after starting, and the accessible name must follow it each second.
        for (const QString& caption : captions) {
            QCOMPARE(testing::ControlsOf(form).Display->text(), caption);
            QCOMPARE(testing::ControlsOf(form).Display->accessibleName(), "Time left: " + caption);
            QCOMPARE(DisplayFont(), QColor(0, 255, 0));
            Tick();
        }
    }

    void lastTenSecondsFlashAndZeroRingsUntilPaused() {
        EnterTime("11");
        testing::ControlsOf(form).StartAction->trigger();
        // From 11 to 10, the first second that flashes: bright red behind black digits. At 9 the
        // background turns dark red.
        Tick();
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("10"));
        QCOMPARE(DisplayBackground(), QColor(255, 0, 0));
        QCOMPARE(DisplayFont(), QColor(Qt::black));
        Tick();
        QCOMPARE(DisplayBackground(), QColor(128, 0, 0));
        // Goes from 9 to 0 in one step. Arriving exactly at zero makes no sound; each of the next
        // two ticks rings once.
        Tick(9);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("0"));
        QCOMPARE(beeper.beeps, 0);
        Tick();
        Tick();
        QCOMPARE(beeper.beeps, 2);
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
        // After the pause a further second must add no beep, so the count stays at 2.
        Tick();
        QCOMPARE(beeper.beeps, 2);
        QCOMPARE(DisplayBackground(), QColor(255, 0, 0));
    }

    void theCountCatchesUpWithTimeLostToSleepOrAStall() {
        testing::ControlsOf(form).FormatCombo->setCurrentIndex(2);
        EnterTime("10m");
        testing::ControlsOf(form).StartAction->trigger();
        // 600 seconds less 480 leaves 120, shown as 2:00, though the clock moved in a single jump.
        clock->Advance(480s);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("2:00"));
        // Only whole seconds are taken off: 2.5 seconds lower 120 to 118. The half second left
        // over is kept, and the next 500 ms complete it, giving 117.
        clock->Advance(2500ms);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("1:58"));
        clock->Advance(500ms);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("1:57"));
        QCOMPARE(beeper.beeps, 0);
        // With 117 seconds left, a jump of 200 passes zero by 83. The display stops at 0:00, and
        // the alarm rings once instead of once for each second missed.
        clock->Advance(200s);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("0:00"));
        QCOMPARE(beeper.beeps, 1);
    }

    void formatChangeWhileRunningShowsAtOnceAndStays() {
        EnterTime("75");
        testing::ControlsOf(form).StartAction->trigger();
        testing::ControlsOf(form).FormatCombo->setFocus();
        // Two presses go from row 0 to row 2. The text is compared before the clock moves, so the
        // new format has to show without waiting for a tick: 75 seconds as 1:15.
        QTest::keyClick(testing::ControlsOf(form).FormatCombo, Qt::Key_Down);
        QTest::keyClick(testing::ControlsOf(form).FormatCombo, Qt::Key_Down);
        QCOMPARE(testing::ControlsOf(form).FormatCombo->currentIndex(), 2);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("1:15"));
        Tick();
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("1:14"));
    }

    void ctrlSInTheEditorStartsTheCountFromBeforeTheEntry() {
        EnterTime("30");
        testing::ControlsOf(form).SetAction->trigger();
        QVERIFY(testing::ControlsOf(form).TimeEdit->hasFocus());
        // The editor opens with its text selected, so the 5 replaces the 30; otherwise the field
        // would read 305.
        QTest::keyClicks(testing::ControlsOf(form).TimeEdit, "5");
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(form->Timer1->Enabled());
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), QString("5"));
        Tick();
        // The count runs from the applied 30, not from the 5 still in the field: one tick gives
        // 29.
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("29"));
    }

    void errorInATickShowsOneBoxAndTheTimerGoesOn() {
        // Collects boxes from here on instead of opening them, so it has to exist before the first
        // error is raised.
        ErrorBoxes boxes;
        int ticks = 0;
        form->Timer1->OnTimer = [&](std::uint64_t) {
            ++ticks;
            throw EConvertError("'x' is not a valid integer value");
        };
        form->Timer1->SetEnabled(true);
        Tick();
        // The box text is the exception's message with a full stop added.
        QCOMPARE(boxes.texts, QStringList{"'x' is not a valid integer value."});
        QCOMPARE(boxes.captions, QStringList{TApplication::Instance()->Title()});
        // A second tick shows that the exception neither stopped the timer nor took its handler
        // away.
        Tick();
        QCOMPARE(ticks, 2);
        QVERIFY(form->Timer1->Enabled());
    }

    void errorInAnActionShowsOneBoxAndKeepsTheStateReached() {
        ErrorBoxes boxes;
        EnterTime("40");
        // The empty time is stored as the reset time before its conversion fails. The display
        // therefore keeps 40, the editor stays open, and the count can still be started.
        EnterTime("");
        QCOMPARE(boxes.texts, QStringList{"'' is not a valid integer value."});
        QCOMPARE(form->Engine().ResetTime(), std::string());
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("40"));
        QVERIFY(testing::ControlsOf(form).TimeEdit->isVisible());
        testing::ControlsOf(form).StartAction->trigger();
        QVERIFY(form->Timer1->Enabled());
    }

    void silentAbortShowsNothing() {
        ErrorBoxes boxes;
        QAction probe;
        // EAbort ends an action quietly: it is caught like other exceptions, but the collector
        // must stay empty.
        OnExecute(probe, [] { throw EAbort(); });
        probe.trigger();
        QVERIFY(boxes.texts.isEmpty());
    }

    void theErrorBoxOpensOverTheWindowWithTheTitleAnErrorIconAndOneOkButton() {
        const testing::RealErrorBox realBox;
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        const QWidget* owner = nullptr;
        Qt::WindowFlags flags;
        // HandleException does not return while the real box is open, so a timer set up beforehand
        // has to look into the box and close it from within the box's own loop.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            // Finds nothing until the box is up and then tries again 10 ms later. The values are
            // copied out because the box is gone by the time they are compared.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = static_cast<int>(box->buttons().size());
                owner = box->parentWidget();
                flags = box->windowFlags();
                // Ends the box's loop; without this click the call to HandleException would go on
                // waiting.
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start(10);
        TApplication::Instance()->HandleException(ERegistryException("Failed to get data for 'x'"));
        poll.stop();
        QCOMPARE(caption, TApplication::Instance()->Title());
        QCOMPARE(text, QString("Failed to get data for 'x'."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        // The box belongs to the form, which keeps it above that window.
        QCOMPARE(owner, form.get());
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
};

} // namespace timer

// The generated .moc must follow the class, because its Q_OBJECT class is defined in this source
// file and not in a header.
TIMER_QTEST_MAIN(timer::MainWindowTest)
#include "MainWindowTest.moc"
