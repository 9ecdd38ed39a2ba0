/*
 * Checks that properties set on a form and its controls turn into real fonts and row heights while
 * a DesignPropertyWatch on the form is alive. Heights in pixels become points by 72/96: 40 gives
 * 30, and 11 gives 8.25, which pointSize() reports as 8. Most cases put the watch on an empty form
 * first, since it must also serve controls added later.
 */
#include "ComboBox.h"
#include "DesignProperties.h"
#include "DesignPropertyNames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace timer {
namespace {

// An edit field that notes the font it was made in: Qt's measures its text as it is made.
class NotingEdit : public QLineEdit {
public:
    explicit NotingEdit(QWidget* parent) : QLineEdit(parent), madeIn(font().pointSize()) {}
    // Fixed at construction, so a font that arrives later cannot hide that the edit was made in
    // the wrong one.
    const int madeIn;
};

} // namespace

// The form description's own properties take effect as the description sets them, at the
// reference screen's 96 pixels per inch.
class DesignPropertyWatchTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowsFontHeightIsTheOneItsControlsAreMadeIn() {
        QWidget form;
        const DesignPropertyWatch watch(form);
        form.setProperty(design::kFontPixelHeight, 11);
        QCOMPARE(form.font().pointSize(), 8);
        // Made only after the property is set: the edit takes its font from the form as it is
        // constructed.
        const auto* edit = new NotingEdit(&form);
        QCOMPARE(edit->madeIn, 8);
    }

    void aControlsFontHeightKeepsItsOtherTraits() {
        QWidget form;
        const DesignPropertyWatch watch(form);
        form.setProperty(design::kFontPixelHeight, 11);
        auto* display = new QLineEdit(&form);
        QFont bold = display->font();
        bold.setBold(true);
        display->setFont(bold);
        // Set after the bold font, so applying the height has to change the size alone.
        display->setProperty(design::kFontPixelHeight, 40);
        QCOMPARE(display->font().pointSize(), 30);
        QVERIFY(display->font().bold());
    }

    void aControlInsideAContainerTakesItsFontHeight() {
        QWidget form;
        const DesignPropertyWatch watch(form);
        auto* group = new QWidget(&form);
        // A grandchild of the form, so watching direct children alone would miss it.
        auto* edit = new QLineEdit(group);
        edit->setProperty(design::kFontPixelHeight, 40);
        QCOMPARE(edit->font().pointSize(), 30);
    }

    void aListsRowsTakeTheirHeight_data() {
        QTest::addColumn<bool>("popupMadeAsItOpens");
        QTest::newRow("Qt's list, at once") << false;
        QTest::newRow("a list whose popup is made as it opens") << true;
    }

    void aListsRowsTakeTheirHeight() {
        QFETCH(bool, popupMadeAsItOpens);
        QWidget form;
        const DesignPropertyWatch watch(form);
        QComboBox* list = popupMadeAsItOpens ? new TComboBox(&form) : new QComboBox(&form);
        list->addItems({"ssss", "__s"});
        list->setProperty(design::kItemHeight, 30);
        if (popupMadeAsItOpens) {
            // Looked up with findChild because QComboBox::view() would itself create the popup.
            QVERIFY(list->findChild<QAbstractItemView*>() == nullptr);
            form.show();
            list->showPopup();
            QTRY_VERIFY(list->view()->isVisible());
        }
        QCOMPARE(list->view()->sizeHintForRow(0), 30);
    }

    void nothingIsAppliedOnceTheWatchHasEnded() {
        QWidget form;
        auto* edit = new QLineEdit(&form);
        const int before = edit->font().pointSize();
        { const DesignPropertyWatch watch(form); }
        form.setProperty(design::kFontPixelHeight, 40);
        edit->setProperty(design::kFontPixelHeight, 40);
        // Covers both ways in: the edit's own property, and a font inherited from the form. Either
        // would have given 30.
        QCOMPARE(edit->font().pointSize(), before);
    }
};

} // namespace timer

QTEST_MAIN(timer::DesignPropertyWatchTest)
#include "DesignPropertyWatchTest.moc"
