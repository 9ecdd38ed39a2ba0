/*
 * Drives bare Qt widgets with synthetic keys and mouse presses, reads their accessibility
 * interfaces and one warning, and checks that Qt still answers as the program's workarounds
 * expect. Every case starts from a new active window holding a line edit, a drop-down list, a
 * button and an action on Ctrl+T that moves the focus to the edit; the window is destroyed after
 * it. The case on the runtime folder also changes the process environment and puts it back itself.
 */
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// qgetenv returns a null array for a variable that was not set and a merely empty one for a
// variable set to nothing, so null is what tells removing from setting back.
void Restore(const char* variable, const QByteArray& value) {
    if (value.isNull()) {
        qunsetenv(variable);
    } else {
        qputenv(variable, value);
    }
}

} // namespace

// What Qt 6.4 does that the program works around, on Qt alone: with a plain application object,
// none of the program's own interfaces, filters or handlers are in place. Each case fails once Qt
// behaves otherwise; its entry in docs/qt-workarounds.md, named in the message, says which
// workaround may then go.
class QtWorkaroundsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QLineEdit* edit = nullptr;
    QComboBox* list = nullptr;
    QPushButton* start = nullptr;
    QAction* set = nullptr;

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        edit = new QLineEdit(QStringLiteral("150"), window.get());
        list = new QComboBox(window.get());
        list->addItems({QStringLiteral("ssss"), QStringLiteral("__s")});
        list->setAccessibleName(QStringLiteral("Display format"));
        list->move(0, 40);
        start = new QPushButton(QStringLiteral("&Start"), window.get());
        start->move(0, 80);
        set = new QAction(window.get());
        set->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_T));
        // OtherFocusReason is neither a Tab nor a shortcut reason, so the action moves the focus
        // without marking it as moved by keyboard.
        connect(set, &QAction::triggered, edit, [this] { edit->setFocus(Qt::OtherFocusReason); });
        window->addAction(set);
        window->show();
        // Shortcuts and focus need an active window, so a window that never becomes active fails
        // here, before the case runs.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void qtTellsALineEditsTextAsAnEmptyRun() {
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        // The field holds 150, so a real run would span 0 to 3; equal offsets mean an empty one.
        int start = -1;
        int end = -1;
        text->attributes(0, &start, &end);
        QVERIFY2(start == end,
                 "Qt now tells the field's text as a run: see AT-1 in docs/qt-workarounds.md");
    }

    void qtNamesADropDownListByItsRowAndGivesItNoText() {
        const QAccessibleInterface* told = QAccessible::queryAccessibleInterface(list);
        // The accessible name is Display format and the current row is ssss, so the two possible
        // answers cannot be mistaken for each other.
        QVERIFY2(told->text(QAccessible::Name) == list->currentText() &&
                     QAccessible::queryAccessibleInterface(list)->textInterface() == nullptr,
                 "Qt now names a list by its accessible name or gives it a text: see AT-2 in "
                 "docs/qt-workarounds.md");
    }

    void qtTakesAPlainWindowForAClientArea() {
        QVERIFY2(QAccessible::queryAccessibleInterface(window.get())->role() == QAccessible::Client,
                 "Qt now tells a plain window's role otherwise: see AT-3 in "
                 "docs/qt-workarounds.md");
    }

    void qtDrawsTheFocusOnlyOnceTabOrAnAccessLetterMovedIt() {
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY2(!window->testAttribute(Qt::WA_KeyboardFocusChange),
                 "Qt now draws the focus after any key: see Qt-5 in docs/qt-workarounds.md");
        // Tab is the counter-check: it must set the same attribute, or the check above would pass
        // on an attribute that never changes.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(window->testAttribute(Qt::WA_KeyboardFocusChange));
    }

    void qtRunsNoWindowShortcutFromAnOpenListsPopup() {
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY2(!edit->hasFocus() && list->view()->isVisible(),
                 "Qt now runs the window's shortcuts from a popup: see Qt-6 in "
                 "docs/qt-workarounds.md");
        list->hidePopup();
    }

    // An access letter presses its button at once and clicks it a moment later.
    void qtPressesNoButtonForItsAccessLetterWithoutAlt() {
        int presses = 0;
        connect(start, &QPushButton::pressed, this, [&presses] { ++presses; });
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, Qt::Key_S);
        QVERIFY2(
            presses == 0,
            "Qt now presses a button for its letter alone: see Qt-7 in docs/qt-workarounds.md");
        // With Alt the same letter must press once, which shows that the mnemonic of &Start works
        // and that the zero above comes from the missing Alt.
        QTest::keyClick(start, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(presses, 1);
    }

    // The press arrives at the button clicked after the field has lost the focus to it.
    void qtMovesTheFocusBeforeItDeliversAPress() {
        edit->setFocus(Qt::OtherFocusReason);
        bool focusAwayAtPress = false;
        // A filter on the button sees the press before the button handles it; returning false lets
        // the press go on to the button.
        struct PressWatch : QObject {
            QLineEdit* edit;
            bool* focusAway;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::MouseButtonPress) {
                    *focusAway = !edit->hasFocus();
                }
                return false;
            }
        } watch;
        watch.edit = edit;
        watch.focusAway = &focusAwayAtPress;
        start->installEventFilter(&watch);
        QTest::mousePress(start, Qt::LeftButton);
        QTest::mouseRelease(start, Qt::LeftButton);
        QVERIFY2(focusAwayAtPress, "Qt now delivers a press before it moves the focus: see Qt-8 in "
                                   "docs/qt-workarounds.md");
    }

    // Qt's fallback folder goes below TMPDIR: one of the test's own, removed with it.
    void qtWarnsOfAMissingRuntimeFolder() {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporary = qgetenv("TMPDIR");
        const QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(scratch.path()));
        // Fails with "Did not receive message" once Qt no longer warns: see Qt-9 in
        // docs/qt-workarounds.md.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^QStandardPaths: XDG_RUNTIME_DIR not set"));
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        // Nothing between the changes and these lines can return early, so both variables are put
        // back even when the warning does not come.
        Restore("XDG_RUNTIME_DIR", runtime);
        Restore("TMPDIR", temporary);
    }

    // Decided at compile time: built against Qt 6.5.0 or later the case fails, against an earlier
    // one its body is empty and passes.
    void qtLendsNoWaylandDisplay() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        QFAIL("Qt now lends the Wayland display (QNativeInterface::QWaylandApplication): see "
              "Wayland-1 in docs/qt-workarounds.md");
#endif
    }
};

QTEST_MAIN(QtWorkaroundsTest)
#include "QtWorkaroundsTest.moc"
