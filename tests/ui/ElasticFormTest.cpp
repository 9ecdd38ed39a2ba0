/*
 * Drives the timer window through openings, drags, maximising and minimising, and checks where its
 * controls end up and how often they are laid out again. The tests swap in a settle timer that
 * elapses only when told to and a pointer whose button state they set, so no test depends on real
 * waiting times. A size change made through the window handle starts a wait, while one made
 * through the form is laid out at once. RelayoutCount is read before and after a step, because one
 * relayout too many is as much a failure as none. Expected rectangles belong to the offscreen
 * screens the tests run on.
 */
#include "TimerUnit.h"
#include "support/FakePointerButtons.h"
#include "support/ManualSettleTimer.h"
#include "support/WindowTestSupport.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

namespace timer {
namespace {

// How the window opens on each test screen.
struct Opening {
    // Compared with the primary screen's name character for character; a screen without a row
    // makes the opening test fail and print that name.
    const char* screen;
    // Measured with the window's frame, in screen coordinates, while display below is relative to
    // the inside of the window.
    QRect frame;
    int digits;
    int windowFont;
    QRect display;
};

// At the start size f = 233 / 225. The design's 40-pixel digits are 30 points at 96 pixels
// per inch (31 at the start size; 60 and 62 on the doubled display) and 24 at 120 (25);
// its 11-pixel window font is 8 points at 96 (17 doubled) and 7 at 120. The offscreen
// frame is 2 pixels wide all round, so the client is taller than the design's against its
// reference and the controls stretch down: 229 x 156 against 225 x 133, and 462 x 316
// against 450 x 266.
const Opening kOpenings[] = {
    {"Reference", {192, 109, 233, 160}, 31, 8, {8, 47, 213, 57}},
    {"Double", {384, 218, 466, 320}, 62, 17, {16, 95, 429, 116}},
    {"Dense", {192, 109, 233, 160}, 25, 7, {8, 47, 213, 57}},
};

} // namespace

// The scaling component on the real window, on an offscreen screen whose maximised window
// (screen plus the 2-pixel fake frame) is the reference display or twice its size, and on
// a reference-sized screen of 120 pixels per inch.
class ElasticFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Not owned here: init hands the timer itself to the component, so this pointer is good only
    // from init until cleanup destroys the form.
    testing::ManualSettleTimer* settle = nullptr;
    // Shared with the fake made in init: the tests set firstButtonDown to steer it and read looks
    // to learn how often it was asked.
    testing::Pointer pointer;

    TElasticForm& Elastic() { return *form->ElasticForm1; }

    // A size change from outside, as the window manager reports it.
    void ResizeFromOutside(int width, int height) { form->windowHandle()->resize(width, height); }

    // Ends the quiet spell a drag's size changes wait for.
    void SettleResize() {
        // The new size arrives through the event loop, so the timer may not be armed yet when the
        // helper is called.
        QTRY_VERIFY(settle->armed);
        QCOMPARE(settle->quiet, TWindowPlacement::kResizeSettle);
        // Counted just before the wait ends, so a caller that also wants to rule out relayouts
        // during the drag must take its own count before resizing.
        const int before = Elastic().RelayoutCount();
        settle->Elapse();
        QCOMPARE(Elastic().RelayoutCount(), before + 1);
    }

    // Lists the controls in a fixed order, so that two snapshots can be compared as whole lists.
    QList<QRect> ControlGeometries() const {
        QList<QRect> all;
        // The casts give the braced list one element type; with mixed widget pointer types the
        // loop would not compile.
        for (const QWidget* control : {static_cast<QWidget*>(testing::ControlsOf(form).Display),
                                       static_cast<QWidget*>(testing::ControlsOf(form).StartButton),
                                       static_cast<QWidget*>(testing::ControlsOf(form).Button2),
                                       static_cast<QWidget*>(testing::ControlsOf(form).Button3),
                                       static_cast<QWidget*>(testing::ControlsOf(form).FormatCombo),
                                       static_cast<QWidget*>(testing::ControlsOf(form).TimeEdit)}) {
            all << control->geometry();
        }
        return all;
    }

    // Waits for activation as well as showing, because QApplication::focusWidget() is null while
    // no window of the program is active.
    void Show() {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

private slots:
    // Settings are cleared before the form is built, and both fakes are in place before a test
    // shows it, so neither stored bounds nor a real timer or pointer can affect a test.
    void init() {
        testing::ForgetSettings();
        form = std::make_unique<TForm1>();
        auto timer = std::make_unique<testing::ManualSettleTimer>();
        settle = timer.get();
        Elastic().SetSettleTimer(std::move(timer));
        // Reset before the fake is made from it, so that button state and look count do not carry
        // over from the test before.
        pointer = {};
        Elastic().SetPointerButtons(std::make_unique<testing::FakePointerButtons>(pointer));
    }
    // The assignment in init builds the new form before it drops an old one; this reset keeps two
    // forms from being alive together.
    void cleanup() { form.reset(); }

    void theWindowOpensAtItsScaledStartBounds() {
        Show();
        const QString screen = QGuiApplication::primaryScreen()->name();
        const auto expected = std::find_if(std::begin(kOpenings), std::end(kOpenings),
                                           [&](const Opening& o) { return screen == o.screen; });
        QVERIFY2(expected != std::end(kOpenings), qPrintable(screen));
        QCOMPARE(form->frameGeometry(), expected->frame);
        QCOMPARE(testing::ControlsOf(form).Display->font().pointSize(), expected->digits);
        QCOMPARE(form->font().pointSize(), expected->windowFont);
        QCOMPARE(testing::ControlsOf(form).Display->geometry(), expected->display);
    }

    // Left -20 is brought to 0, but 300 x 200 stays as stored; scaled by 233 / 225 it would have
    // been about 311 x 207. The left bound of 500 set after the first showing has no effect when
    // the window is hidden and shown again.
    void savedBoundsAreUsedUnscaledAndOnlyBeforeTheFirstShowing() {
        testing::KeepStoredBounds(Elastic(), {-20, 50, 300, 200});
        Show();
        QCOMPARE(form->frameGeometry(), QRect(0, 50, 300, 200));
        Elastic().SetSavedBound(elastic::Bound::Left, 500);
        form->hide();
        Show();
        QCOMPARE(form->frameGeometry().left(), 0);
    }

    void aResizeRelaysOutOnceFromTheRecordedLayout() {
        // A skipped test returns here, before the window is shown.
        if (QGuiApplication::primaryScreen()->name() != "Reference") {
            QSKIP("the expected figures are those of the reference display");
        }
        Show();
        // Taken before the resize, so a relayout made while the size change is still arriving
        // would be counted as well.
        const int before = Elastic().RelayoutCount();
        ResizeFromOutside(450, 266);
        SettleResize();
        QVERIFY(!settle->armed);
        QCOMPARE(Elastic().RelayoutCount(), before + 1);
        // The client is exactly twice the design's 225 x 133, so the rectangles are the design's
        // doubled: (8, 8, 65, 25) gives (16, 16, 130, 50). The window opened at 229 x 156, so
        // scaling from the current layout instead would give other figures.
        QCOMPARE(testing::ControlsOf(form).StartButton->geometry(), QRect(16, 16, 130, 50));
        QCOMPARE(testing::ControlsOf(form).Display->geometry(), QRect(16, 80, 418, 98));
        // f = min(454 / 225, 270 / 133) = 2.0178: 60.53 points, 16.14 for the window font.
        QCOMPARE(testing::ControlsOf(form).Display->font().pointSize(), 61);
        QCOMPARE(testing::ControlsOf(form).StartButton->font().pointSize(), 16);
        QVERIFY(!testing::ControlsOf(form).TimeEdit->isVisible());
        QCOMPARE(QApplication::focusWidget(), testing::ControlsOf(form).StartButton);
    }

    void aBurstOfSizeChangesRelaysOutOnceWhenItEnds() {
        Show();
        const int before = Elastic().RelayoutCount();
        // The sizes run from 245 x 143 to 345 x 193. Waiting for each width makes sure that the
        // changes arrive one by one and are not merged into a single one.
        for (int step = 1; step <= 6; ++step) {
            ResizeFromOutside(225 + 20 * step, 133 + 10 * step);
            QTRY_COMPARE(form->width(), 225 + 20 * step);
            QCOMPARE(Elastic().RelayoutCount(), before);
        }
        SettleResize();
        QVERIFY(!settle->armed);
        QCOMPARE(Elastic().RelayoutCount(), before + 1);
    }

    // The window manager runs a drag on the window's edge, and Qt sees only its size changes;
    // on X11 the pointer's button tells how long it goes on.
    void aDragThatRestsWithTheButtonDownChangesNothingInsideUntilItsRelease() {
        Show();
        const int before = Elastic().RelayoutCount();
        // Kept to show that the controls stay where they were during the drag, and not only that
        // the count stands still.
        const QList<QRect> laidOut = ControlGeometries();
        pointer.firstButtonDown = true;
        ResizeFromOutside(450, 266);
        QTRY_VERIFY(settle->armed);
        // A rest far longer than any quiet spell: each look finds the button still down.
        for (int look = 0; look < 20; ++look) {
            QCOMPARE(settle->quiet, TWindowPlacement::kPointerLook);
            settle->Elapse();
            QVERIFY(settle->armed);
        }
        QCOMPARE(Elastic().RelayoutCount(), before);
        QCOMPARE(ControlGeometries(), laidOut);
        pointer.firstButtonDown = false;
        // The look that finds the button up does not lay out yet; it arms the shorter-named
        // release wait, and only the end of that wait brings the one relayout.
        settle->Elapse();
        QCOMPARE(settle->quiet, TWindowPlacement::kReleaseSettle);
        QCOMPARE(Elastic().RelayoutCount(), before);
        settle->Elapse();
        QCOMPARE(Elastic().RelayoutCount(), before + 1);
        QVERIFY(!settle->armed);
        QVERIFY(ControlGeometries() != laidOut);
    }

    // openbox gives the drag's last size as it handles the release, which the pointer may
    // already show.
    void aSizeGivenAtTheReleaseIsLaidOutWithTheDrag() {
        Show();
        const int before = Elastic().RelayoutCount();
        pointer.firstButtonDown = true;
        ResizeFromOutside(400, 250);
        QTRY_VERIFY(settle->armed);
        pointer.firstButtonDown = false;
        settle->Elapse();
        // This size comes during the release wait. It must neither start a drag's wait afresh nor
        // get a relayout of its own, so the count rises by one for both sizes.
        ResizeFromOutside(420, 260);
        QTRY_COMPARE(form->width(), 420);
        QCOMPARE(settle->quiet, TWindowPlacement::kReleaseSettle);
        QCOMPARE(Elastic().RelayoutCount(), before);
        settle->Elapse();
        QCOMPARE(Elastic().RelayoutCount(), before + 1);
        QVERIFY(!settle->armed);
    }

    // An empty optional stands for a platform that gives no answer, false for a button known to be
    // up. Both must take the plain quiet spell that SettleResize checks.
    void aDragWhoseButtonIsNotSeenDownEndsAfterAQuietSpell_data() {
        QTest::addColumn<std::optional<bool>>("down");
        QTest::newRow("the platform does not tell (Wayland)") << std::optional<bool>();
        QTest::newRow("the button is up (a drag from the keyboard)") << std::optional<bool>(false);
    }
    void aDragWhoseButtonIsNotSeenDownEndsAfterAQuietSpell() {
        QFETCH(std::optional<bool>, down);
        Show();
        pointer.firstButtonDown = down;
        ResizeFromOutside(450, 266);
        SettleResize();
        QVERIFY(!settle->armed);
    }

    void thePointerIsLookedAtOnlyWhileADragGoesOn() {
        Show();
        form->resize(400, 300);
        form->move(300, 200);
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
        form->showNormal();
        QTRY_VERIFY(!form->isMaximized());
        // Ends a wait the restoring may have left, so that a look at the pointer made by it would
        // still show in the count below.
        settle->Elapse();
        QCOMPARE(pointer.looks, 0);
        pointer.firstButtonDown = true;
        ResizeFromOutside(450, 266);
        QTRY_VERIFY(settle->armed);
        pointer.firstButtonDown = false;
        // The button is up by now, so the chain of look and release wait comes to an end and the
        // loop stops.
        while (settle->armed) {
            settle->Elapse();
        }
        QVERIFY(pointer.looks > 0);
    }

    void resizesLeaveNoDrift() {
        Show();
        const QSize firstSize = form->size();
        const QList<QRect> first = ControlGeometries();
        const int firstFont = testing::ControlsOf(form).Display->font().pointSize();
        // None of these sizes is a whole multiple of 225 x 133, so rounding occurs in each. Coming
        // back to the first size must still give identical rectangles, which fails if one layout
        // is computed from the last.
        for (const QSize size : {QSize(611, 377), QSize(263, 151), QSize(997, 613)}) {
            form->resize(size);
        }
        form->resize(firstSize);
        QCOMPARE(ControlGeometries(), first);
        QCOMPARE(testing::ControlsOf(form).Display->font().pointSize(), firstFont);
    }

    void aSizeChangeByTheProgramRelaysOutAtOnce() {
        Show();
        const int before = Elastic().RelayoutCount();
        // The count is compared straight after this call, with no event loop between, so the
        // relayout has to happen inside it.
        form->resize(400, 300);
        QCOMPARE(Elastic().RelayoutCount(), before + 1);
    }

    void aShrunkenDisplayGrowsToFitItsText() {
        Show();
        // Row 5 shows hours, minutes and seconds with their letters, which together with 123456
        // hours gives a text far too wide for a 90-pixel window.
        testing::ControlsOf(form).FormatCombo->setCurrentIndex(5);
        testing::ControlsOf(form).SetAction->trigger();
        testing::ControlsOf(form).TimeEdit->setText("123456h");
        // Leaving the editor applies the entry, so the long text is on the display before the
        // window shrinks.
        testing::ControlsOf(form).StartButton->setFocus();
        form->resize(90, 60);
        const QFontMetrics metrics(testing::ControlsOf(form).Display->font());
        QVERIFY(testing::ControlsOf(form).Display->width() >=
                metrics.horizontalAdvance(testing::ControlsOf(form).Display->text()));
        QVERIFY(testing::ControlsOf(form).Display->height() >= metrics.height());
        // Scaling alone would give 209 * 90 / 225 = 83.6, rounded to 84 pixels; the display must
        // be wider than that to hold its text.
        QVERIFY(testing::ControlsOf(form).Display->width() > qRound(209 * 90 / 225.0));
    }

    void maximisingClosesTheEditorAppliesItAndGivesTheFocusToStart() {
        Show();
        testing::ControlsOf(form).SetAction->trigger();
        QVERIFY(testing::ControlsOf(form).TimeEdit->hasFocus());
        testing::ControlsOf(form).TimeEdit->setText("2m");
        // Counted with the editor already open, so the relayout that comes with maximising is the
        // only one allowed, and no wait may be left after it.
        const int before = Elastic().RelayoutCount();
        form->showMaximized();
        QTRY_VERIFY(Elastic().RelayoutCount() > before);
        QVERIFY(!testing::ControlsOf(form).TimeEdit->isVisible());
        QCOMPARE(form->Engine().ResetTime(), std::string("2m"));
        QCOMPARE(testing::ControlsOf(form).Display->text(), QString("120"));
        QCOMPARE(QApplication::focusWidget(), testing::ControlsOf(form).StartButton);
        QVERIFY(!settle->armed);
        QCOMPARE(Elastic().RelayoutCount(), before + 1);
    }

    void restoringFromMinimisedRelaysOutOnceAtOnce() {
        Show();
        form->showMinimized();
        const int before = Elastic().RelayoutCount();
        form->showNormal();
        // With the size change that goes with it, or after the short wait for one.
        QTRY_VERIFY(Elastic().RelayoutCount() == before + 1 || settle->armed);
        if (settle->armed) {
            QCOMPARE(settle->quiet, TWindowPlacement::kStateSettle);
            settle->Elapse();
        }
        QCOMPARE(Elastic().RelayoutCount(), before + 1);
        QVERIFY(!settle->armed);
    }

    // A move leaves the size as it was, and minimising gives nothing to lay out, so neither may
    // start a wait or raise the count.
    void minimisingAndMovingDoNotRelayout() {
        Show();
        const int before = Elastic().RelayoutCount();
        form->move(300, 200);
        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        QVERIFY(!settle->armed);
        QCOMPARE(Elastic().RelayoutCount(), before);
    }
};

} // namespace timer

// The class with Q_OBJECT is defined in this source file, so the generated .moc has to be included
// after it or the program will not link.
TIMER_QTEST_MAIN(timer::ElasticFormTest)
#include "ElasticFormTest.moc"
