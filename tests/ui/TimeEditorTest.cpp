/*
 * Drives the real window through its Set editor and checks what reaches the field, the engine and
 * the display. A test gets a fresh window from init, opens the field with OpenWith or
 * StartRunningAt, then sends keys, clicks, pastes or commits and compares the outcome. The
 * data-driven tests take their rows from the function of the same name ending in _data. Typed and
 * committed characters are filtered on their way in, whereas setText and pasting put a text in as
 * it is, so its value is judged later.
 */
#include "TimerUnit.h"
#include "support/WindowTestSupport.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <memory>

using timer::testing::ErrorBoxes;
using timer::testing::ManualWakeup;

namespace timer {

// The in-place editor: Set opens it over the display, typed keys are tested against the
// notation, and leaving it applies the text.
class TimeEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Filled in by ShowWindow together with form. cleanup resets form alone, so use this pointer
    // only within a test, after init has run.
    ManualWakeup* clock = nullptr;

    // setText goes round the filter for typed keys, so a test can begin with a text such as "abc".
    // It also drops the selection that Set makes and leaves the cursor at the end.
    void OpenWith(const QString& text) {
        testing::ControlsOf(form).SetAction->trigger();
        testing::ControlsOf(form).TimeEdit->setText(text);
    }

    // Return applies the text and closes the field before Start runs the count. A failing QVERIFY
    // returns from this helper alone, so the calling test would still run on.
    void StartRunningAt(const QString& text) {
        OpenWith(text);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Return);
        testing::ControlsOf(form).StartAction->trigger();
        QVERIFY(form->Timer1->Enabled());
    }

    // How a row's text reaches the field: one key per character, one key carrying all of
    // it (emoji and other characters beyond one UTF-16 unit come as one key with two units),
    // or an input method committing it (compose sequences, dead keys, IMEs).
    enum class Way { Keys, OneKey, InputMethod };

    // The values must be streamed in the order in which typedKeysAreTestedAgainstTheNotation_data
    // adds its columns, and with the same types, or Qt Test stops the run.
    static void TypedRow(const char* name, const QString& start, bool selectAll, Way way,
                         Qt::KeyboardModifiers modifiers, const QString& typed,
                         const QString& field) {
        QTest::newRow(name) << start << selectAll << way << modifiers << typed << field;
    }
    // Short form for plain typing: one key per character, no modifier.
    static void TypedRow(const char* name, const QString& start, bool selectAll,
                         const QString& typed, const QString& field) {
        TypedRow(name, start, selectAll, Way::Keys, Qt::NoModifier, typed, field);
    }

    static void TypeInto(QLineEdit* edit, Way way, Qt::KeyboardModifiers modifiers,
                         const QString& text) {
        switch (way) {
        case Way::Keys:
            QTest::keyClicks(edit, text, modifiers);
            break;
        case Way::OneKey:
            // toUcs4 joins a surrogate pair, so the two units of U+1F600 give one key code while
            // the event still carries both as its text. front() needs a text that is not empty.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(text.toUcs4().front()), text,
                                modifiers);
            break;
        case Way::InputMethod: {
            // A commit brings no key event, so a filter that watched key presses alone would miss
            // it. sendEvent delivers before it returns, which lets the event live on the stack.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
            break;
        }
        }
    }

private slots:
    // The settings are cleared before the window is made, so that it cannot start from what an
    // earlier test left stored.
    void init() {
        testing::ForgetSettings();
        form = testing::ShowWindow(&clock);
        QVERIFY(form);
    }

    void cleanup() { form.reset(); }

    // The field was last open at the old window size, so the resize makes sure that Set lays it
    // out anew. Its text is the reset time as typed, "2m30s", not the count on the display.
    void setLaysTheFieldOverTheDisplayInItsFontWithAllSelected() {
        StartRunningAt("2m30s");
        form->resize(400, 250);
        QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!form->Timer1->Enabled());
        QVERIFY(testing::ControlsOf(form).TimeEdit->isVisible());
        QVERIFY(testing::ControlsOf(form).TimeEdit->hasFocus());
        QCOMPARE(testing::ControlsOf(form).TimeEdit->geometry(),
                 testing::ControlsOf(form).Display->geometry());
        QCOMPARE(testing::ControlsOf(form).TimeEdit->font(),
                 testing::ControlsOf(form).Display->font());
        QCOMPARE(testing::ControlsOf(form).TimeEdit->palette().color(QPalette::Text),
                 QColor(Qt::black));
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), QString("2m30s"));
        QCOMPARE(testing::ControlsOf(form).TimeEdit->selectedText(), QString("2m30s"));
    }

    // The field already has the focus, so the two FocusIn events are made by hand and differ only
    // in their reason. The selection is dropped first, or the mouse case could not show that
    // nothing gets selected.
    void focusByKeyboardOrProgramSelectsAllButAMouseClickDoesNot() {
        OpenWith("1h30m");
        testing::ControlsOf(form).TimeEdit->deselect();
        QFocusEvent byMouse(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(testing::ControlsOf(form).TimeEdit, &byMouse);
        QVERIFY(!testing::ControlsOf(form).TimeEdit->hasSelectedText());
        QFocusEvent byProgram(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(testing::ControlsOf(form).TimeEdit, &byProgram);
        QCOMPARE(testing::ControlsOf(form).TimeEdit->selectedText(), QString("1h30m"));
    }

    void typedKeysAreTestedAgainstTheNotation_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<Way>("way");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        // In this row and the next the whole text is selected: a refused key must leave it
        // standing, and an accepted one replaces all of it.
        TypedRow("m into a selected 2m30s is swallowed", "2m30s", true, "m", "2m30s");
        TypedRow("5 into a selected 2m30s replaces it", "2m30s", true, "5", "5");
        TypedRow("colon after unit letters", "1h", false, ":", "1h");
        TypedRow("unit letter after a colon", "1:30", false, "h", "1:30");
        TypedRow("a tenth digit", "123456789", false, "0", "123456789");
        // Digits may follow the seconds here although the tenth digit in a row was refused above:
        // the limit is not on the length of the whole text.
        TypedRow("digits after non-zero seconds", "123456789s", false, "1", "123456789s1");
        TypedRow("a letter twice", "1h", false, "h", "1h");
        TypedRow("letters build a time", "", false, "1h30m", "1h30m");
        TypedRow("colons build a time", "", false, "1:02:03", "1:02:03");
        TypedRow("a third colon", "1:2:3", false, ":", "1:2:3");
        // Typed one by one, and none gets in. The capital H is refused too, though a small h after
        // a digit is accepted in "1h30m".
        TypedRow("other characters", "5", false, "x .-H+", "5");
        // 277777 hours and 46 minutes are 999,999,960 seconds. The 4 makes 999,999,964 and goes
        // in; the 0 would make 40 seconds and so 1,000,000,000, and is refused.
        TypedRow("a total past the longest", "277777h46m", false, "40", "277777h46m4");
        const auto alt = Qt::AltModifier;
        TypedRow("an emoji key", "12", false, Way::OneKey, {}, "\U0001F600", "12");
        // A digit to Unicode but not to the notation, so a filter must not rely on a general digit
        // test.
        TypedRow("a mathematical digit key", "1", false, Way::OneKey, {}, "\U0001D7D8", "1");
        TypedRow("a letter twice with Alt", "1h", false, Way::Keys, alt, "h", "1h");
        TypedRow("a digit with Alt", "1h", false, Way::Keys, alt, "5", "1h5");
        TypedRow("a letter with Meta", "5", false, Way::Keys, Qt::MetaModifier, "x", "5");
        // AltGr is sent as Ctrl and Alt together. QLineEdit takes that combination as text, unlike
        // Ctrl alone, so the filter has to refuse the x itself.
        TypedRow("a letter with AltGr", "5", false, Way::Keys, Qt::ControlModifier | alt, "x", "5");
        TypedRow("a joiner with Ctrl+Shift", "5", false, Way::OneKey,
                 Qt::ControlModifier | Qt::ShiftModifier, "\u200D", "5");
        TypedRow("a composed letter", "5", false, Way::InputMethod, {}, "\u00E9", "5");
        TypedRow("a composed emoji", "5", false, Way::InputMethod, {}, "\U0001F600", "5");
        // 1, h and 3 go in, x is dropped, 0 and m go in, and the second m is dropped as a repeated
        // letter, which leaves "1h30m". One bad character does not cost the rest of the commit.
        TypedRow("committed text one character at a time", "", false, Way::InputMethod, {},
                 "1h3x0mm", "1h30m");
        // The refused m leaves the selection in place, so it is the 5 that replaces "2m30s".
        TypedRow("committed text replaces the selection", "2m30s", true, Way::InputMethod, {}, "m5",
                 "5");
    }

    void typedKeysAreTestedAgainstTheNotation() {
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(Way, way);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        OpenWith(start);
        if (selectAll) {
            testing::ControlsOf(form).TimeEdit->selectAll();
        } else {
            // The false means that the cursor moves without selecting, so the typed text is added
            // after the start text.
            testing::ControlsOf(form).TimeEdit->end(false);
        }
        TypeInto(testing::ControlsOf(form).TimeEdit, way, modifiers, typed);
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), field);
    }

    // Escape neither closes the field nor undoes the text. Removing characters is not held to the
    // notation: Delete at the front leaves "m30", a unit with no number before it.
    void escapeIsSwallowedAndBackspaceAndEditingKeysPass() {
        OpenWith("2m30s");
        testing::ControlsOf(form).TimeEdit->end(false);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Escape);
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), QString("2m30s"));
        QVERIFY(testing::ControlsOf(form).TimeEdit->isVisible());
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Backspace);
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), QString("2m30"));
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Home);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Delete);
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), QString("m30"));
    }

    // Set selects the old text, so the first key replaces it. Format row 2 shows 2 * 60 + 30 = 150
    // seconds as "2:30", while the engine keeps the reset time as it was typed.
    void enterAppliesLeavesTheCountPausedAndFocusesStart() {
        testing::ControlsOf(form).FormatCombo->setCurrentIndex(2);
        testing::ControlsOf(form).SetAction->trigger();
        QTest::keyClicks(testing::ControlsOf(form).TimeEdit, "2m30s");
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Return);
        QVERIFY(!testing::ControlsOf(form).TimeEdit->isVisible());
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("2:30"));
        QCOMPARE(form->Engine().SecondsLeft(), 150u);
        QCOMPARE(form->Engine().ResetTime(), std::string("2m30s"));
        QVERIFY(!form->Timer1->Enabled());
        QCOMPARE(QApplication::focusWidget(), testing::ControlsOf(form).StartButton);
    }

    // Longer than a line edit's default limit (a duration given on the command line, or
    // stored): the editor gives back the whole text, and keys typed at its end go in.
    void aResetTimeOfAnyLengthComesBackWholeFromTheEditor() {
        // 40,002 characters, past QLineEdit's default limit of 32,767. The digits after the s add
        // nothing to the value, which stays 5 seconds however many follow.
        const std::string longTime = "5s" + std::string(40'000, '0');
        form->StartFrom(longTime);
        testing::ControlsOf(form).SetAction->trigger();
        QLineEdit* edit = testing::ControlsOf(form).TimeEdit;
        QCOMPARE(edit->text().size(), qsizetype(longTime.size()));
        // End drops the selection that Set made; without it the 7 would replace the whole text.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_7);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(form->Engine().ResetTime(), longTime + "7");
        QCOMPARE(form->Engine().SecondsLeft(), 5u);
    }

    void setWhileRunningPausesAndSetAgainOnlyPauses() {
        StartRunningAt("90");
        testing::ControlsOf(form).SetAction->trigger();
        QVERIFY(!form->Timer1->Enabled());
        // The 4 replaces the selected "90". Start is then triggered as an action, so no mouse
        // press takes the focus from the field.
        QTest::keyClicks(testing::ControlsOf(form).TimeEdit, "4");
        testing::ControlsOf(form).StartAction->trigger();
        QVERIFY(form->Timer1->Enabled());
        testing::ControlsOf(form).SetAction->trigger();
        QVERIFY(!form->Timer1->Enabled());
        QVERIFY(testing::ControlsOf(form).TimeEdit->isVisible());
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), QString("4"));
    }

    void theEmptyTextShowsTheConversionErrorAndKeepsTheFieldOpen() {
        ErrorBoxes boxes;
        OpenWith("45");
        // Applying 45 first gives the display a known value, which the failed attempt with the
        // empty text must leave alone.
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Return);
        OpenWith("45");
        testing::ControlsOf(form).TimeEdit->end(false);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Backspace);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Backspace);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Return);
        QCOMPARE(boxes.texts, QStringList{"'' is not a valid integer value."});
        QCOMPARE(boxes.captions, QStringList{TApplication::Instance()->Title()});
        QVERIFY(testing::ControlsOf(form).TimeEdit->isVisible());
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), QString());
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("45"));
        // The focus may come back only after the box is gone and the event loop has run, hence the
        // retrying check.
        QTRY_VERIFY(testing::ControlsOf(form).TimeEdit->hasFocus());
        QTest::keyClicks(testing::ControlsOf(form).TimeEdit, "7");
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Return);
        // Still the one box from before: applying "7" raised no second error.
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("7"));
        QVERIFY(!testing::ControlsOf(form).TimeEdit->isVisible());
    }

    // The press that takes the focus from a field holding the empty text raises the error
    // before its control sees it; the box takes the rest of the click.
    void aClickThatCannotLeaveTheFieldPressesNothing_data() {
        // The values are object names, looked up with findChild.
        QTest::addColumn<QString>("control");
        QTest::newRow("Start") << "StartButton";
        QTest::newRow("Pause") << "Button2";
        QTest::newRow("Set") << "Button3";
        QTest::newRow("the format list") << "FormatCombo";
    }

    void aClickThatCannotLeaveTheFieldPressesNothing() {
        QFETCH(QString, control);
        ErrorBoxes boxes;
        OpenWith("");
        auto* clicked = form->findChild<QWidget*>(control);
        // Null for the format list, which is no push button; its row is checked through the popup
        // instead.
        auto* button = qobject_cast<QPushButton*>(clicked);
        // Press and release are sent apart, so that the button's state can be checked between
        // them.
        QTest::mousePress(clicked, Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList{"'' is not a valid integer value."});
        QVERIFY(button == nullptr || !button->isDown());
        QTest::mouseRelease(clicked, Qt::LeftButton);
        QVERIFY(!testing::ControlsOf(form).FormatCombo->view()->isVisible());
        QVERIFY(!form->Timer1->Enabled());
        QCOMPARE(boxes.texts.size(), 1);
        QTRY_VERIFY(testing::ControlsOf(form).TimeEdit->hasFocus());
    }

    // The starts column tells whether the count must run afterwards. Only the click on Start does
    // two things: it applies the text and then presses the button.
    void leavingTheFieldAppliesIt_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("starts");
        QTest::newRow("Tab") << "Tab" << false;
        QTest::newRow("Shift+Tab") << "Shift+Tab" << false;
        QTest::newRow("click on Start") << "click on Start" << true;
        QTest::newRow("click on the format list") << "click on the format list" << false;
    }

    void leavingTheFieldAppliesIt() {
        QFETCH(QString, how);
        QFETCH(bool, starts);
        OpenWith("1m5");
        if (how == "Tab") {
            QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Tab);
        } else if (how == "Shift+Tab") {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab.
            QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == "click on Start") {
            QTest::mouseClick(testing::ControlsOf(form).StartButton, Qt::LeftButton);
        } else {
            QTest::mouseClick(testing::ControlsOf(form).FormatCombo, Qt::LeftButton);
            QTRY_VERIFY(testing::ControlsOf(form).FormatCombo->view()->isVisible());
            // The open list is closed again, so that the checks below and the end of the test do
            // not run under a popup.
            testing::ControlsOf(form).FormatCombo->hidePopup();
        }
        QVERIFY(!testing::ControlsOf(form).TimeEdit->isVisible());
        // 1 * 60 + 5 = 65: digits after the minutes count as seconds. The display shows the plain
        // total.
        QCOMPARE(form->Engine().SecondsLeft(), 65u);
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("65"));
        QCOMPARE(form->Timer1->Enabled(), starts);
        if (starts) {
            clock->Advance(std::chrono::seconds(1));
            QCOMPARE(testing::ControlsOf(form).Display->text(), QString("64"));
        }
    }

    // Losing the focus to another window must not count as leaving the field, so the display keeps
    // the "0" of a fresh window. On return nothing is selected, so the next key adds to the text
    // instead of replacing it.
    void switchingToAnotherWindowDoesNotApply() {
        OpenWith("33");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(testing::ControlsOf(form).TimeEdit->isVisible());
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("0"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(testing::ControlsOf(form).TimeEdit->hasFocus());
        QVERIFY(!testing::ControlsOf(form).TimeEdit->hasSelectedText());
    }

    // 1h 2m is 3600 + 120 = 3720 seconds and $10 is read as 16. A text without a usable value
    // gives 0 but is still kept as the reset time.
    void pastedTextIsNotFilteredAndItsValueFollowsTheCoreRules_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<uint>("seconds");
        QTest::newRow("a valid time") << "1h 2m" << 3720u;
        QTest::newRow("rejected by the notation") << "1h1h" << 0u;
        QTest::newRow("a negative number") << "-5" << 0u;
        QTest::newRow("hexadecimal") << "$10" << 16u;
    }

    void pastedTextIsNotFilteredAndItsValueFollowsTheCoreRules() {
        QFETCH(QString, pasted);
        QFETCH(uint, seconds);
        QGuiApplication::clipboard()->setText(pasted);
        OpenWith("");
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), pasted);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_Return);
        QCOMPARE(form->Engine().SecondsLeft(), seconds);
        QCOMPARE(form->Engine().ResetTime(), pasted.toStdString());
    }

    void everyWayToPasteTakesTheTextAsItIs_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V") << "Ctrl+V";
        QTest::newRow("Shift+Insert") << "Shift+Insert";
        QTest::newRow("the context menu's Paste") << "menu";
    }

    void everyWayToPasteTakesTheTextAsItIs() {
        QFETCH(QString, way);
        // As keys, the x would be refused. The clipboard is filled before the menu is made,
        // because QLineEdit disables Paste while there is nothing to paste.
        QGuiApplication::clipboard()->setText("x1h");
        OpenWith("5");
        QLineEdit* edit = testing::ControlsOf(form).TimeEdit;
        edit->end(false);
        if (way == "Ctrl+V") {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "Shift+Insert") {
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            // The caller owns the menu that createStandardContextMenu returns. Its action texts
            // can carry the shortcut after a tab, so only the beginning is compared.
            const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            const QList<QAction*> actions = menu->actions();
            const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
                return action->text().startsWith("&Paste");
            });
            QVERIFY(paste != actions.end());
            (*paste)->trigger();
        }
        QCOMPARE(edit->text(), QString("5x1h"));
    }

    // The box names the text as it would be with the key in it, "abc1", while the field keeps
    // "abc".
    void aKeyTestedAgainstAnUnconvertibleTextShowsTheErrorAndIsNotInserted() {
        ErrorBoxes boxes;
        OpenWith("abc");
        testing::ControlsOf(form).TimeEdit->end(false);
        QTest::keyClick(testing::ControlsOf(form).TimeEdit, Qt::Key_1);
        QCOMPARE(boxes.texts, QStringList{"'abc1' is not a valid integer value."});
        QCOMPARE(testing::ControlsOf(form).TimeEdit->text(), QString("abc"));
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::TimeEditorTest)
#include "TimeEditorTest.moc"
