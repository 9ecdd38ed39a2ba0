#include "support/WindowTestSupport.h"

#include <QAccessible>
#include <QLineEdit>

namespace timer {

// Where a screen reader (its review cursor, a magnifier following it) finds each character of
// the time field: over the character as the field lays it out, whether the text fits or is
// scrolled.
class AccessibleEditTest : public QObject {
    Q_OBJECT

private slots:
    void init() { testing::ForgetSettings(); }

    void eachCharacterIsToldWhereTheFieldDrawsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("fits, caret at the end") << "2m30s" << 5;
        QTest::newRow("fits, caret at the start") << "2m30s" << 0;
        QTest::newRow("wider than the field, scrolled to its end") << "123456789s1" << 11;
        QTest::newRow("wider than the field, scrolled to its start") << "123456789s1" << 0;
    }
    void eachCharacterIsToldWhereTheFieldDrawsIt() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        const auto form = testing::ShowWindow();
        QVERIFY(form);
        testing::ControlsOf(form).SetAction->trigger();
        auto* edit = form->findChild<QLineEdit*>("TimeEdit");
        edit->setText(text);
        edit->setCursorPosition(caret);
        // The field scrolls its text to the caret when it paints it.
        edit->repaint();
        QAccessibleTextInterface* told =
            QAccessible::queryAccessibleInterface(edit)->textInterface();

        // The field's own layout: a point a quarter into a character is nearest the caret
        // place before it.
        const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        for (int offset = 0; offset < text.size(); ++offset) {
            const QRect box = told->characterRect(offset);
            const QPoint quarter(box.left() + box.width() / 4, box.center().y());
            QCOMPARE(edit->cursorPositionAt(edit->mapFromGlobal(quarter)), offset);
            QVERIFY(box.top() >= field.top() && box.bottom() <= field.bottom());
        }
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::AccessibleEditTest)
#include "AccessibleEditTest.moc"
