/*
 * Holds two products of one form description against each other: the widgets that setupUi creates
 * and the constant records kForm, kControls and kActions. Qt Test runs init before and cleanup
 * after each test slot, so every slot looks at a newly built form. The slots look widgets and
 * actions up by name, and the static helpers turn Qt's state into the terms of the records before
 * comparing.
 */
#include "DesignPropertyNames.h"
#include "TimerUnitForm.h"
#include "ui_TimerUnit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace timer::form {

// The records the Win32 window is made from against the form Qt makes of the same
// TimerUnit.ui with uic: the two windows must show the same controls.
class FormRecordsAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        form_ = std::make_unique<QWidget>();
        // Creates the controls as children of form_, which owns them; the pointers in ui_ are good
        // only until cleanup deletes the form.
        ui_.setupUi(form_.get());
    }

    void cleanup() { form_.reset(); }

    void formAgrees() {
        QCOMPARE(form_->windowTitle(), QString::fromUtf8(kForm.caption));
        QCOMPARE(form_->size(), QSize(kForm.client.width, kForm.client.height));
        CompareFont(*form_, kForm.font);
    }

    void eachControlAgrees() {
        // Direct children only, so the inner widgets of a combo box are not counted. Equal counts
        // together with the lookup by name catch a control missing on either side.
        const auto children = form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(children.size(), static_cast<qsizetype>(std::size(kControls)));
        for (const ControlRecord& record : kControls) {
            auto* control = form_->findChild<QWidget*>(QString::fromUtf8(record.name));
            // Has to stay in the slot itself: on failure it leaves the slot before the null
            // pointer is used.
            QVERIFY2(control != nullptr, record.name);
            QCOMPARE(KindOf(*control), record.kind);
            QCOMPARE(control->geometry(), QRect(record.bounds.left, record.bounds.top,
                                                record.bounds.width, record.bounds.height));
            QCOMPARE(TextOf(*control), QString::fromUtf8(record.text));
            // The form is never shown, so isVisible would be false throughout; isVisibleTo tells
            // whether the control would appear along with its form.
            QCOMPARE(control->isVisibleTo(form_.get()), record.visible);
            // The attribute is set only when the control was given a font of its own. Otherwise it
            // inherits the form's, which the record expresses as a null family.
            if (control->testAttribute(Qt::WA_SetFont)) {
                CompareFont(*control, record.font);
            } else {
                QCOMPARE(record.font.family, nullptr);
            }
            CompareColors(*control, record);
            CompareList(*control, record);
            if (auto* label = qobject_cast<QLabel*>(control)) {
                QCOMPARE(label->alignment().testFlag(Qt::AlignHCenter), record.centred);
            }
            // Tests the tab bit alone, since policies such as StrongFocus combine it with others.
            QCOMPARE((control->focusPolicy() & Qt::TabFocus) != 0, record.tabStop);
        }
    }

    void tabOrderAgrees() {
        const ControlRecord* previous = nullptr;
        for (const ControlRecord& record : kControls) {
            if (!record.tabStop) {
                continue;
            }
            if (previous != nullptr) {
                auto* from = form_->findChild<QWidget*>(QString::fromUtf8(previous->name));
                // The focus chain links widgets of any focus policy, so two consecutive tab stops
                // must be direct neighbours in it. The order of kControls is thereby part of what
                // is checked.
                QCOMPARE(from->nextInFocusChain()->objectName(), QString::fromUtf8(record.name));
            }
            previous = &record;
        }
    }

    void actionsAgree() {
        const auto actions = form_->findChildren<QAction*>();
        QCOMPARE(actions.size(), static_cast<qsizetype>(std::size(kActions)));
        for (const ActionRecord& record : kActions) {
            auto* action = form_->findChild<QAction*>(QString::fromUtf8(record.name));
            QVERIFY2(action != nullptr, record.name);
            QCOMPARE(action->text(), QString::fromUtf8(record.caption));
            // Compares key sequences rather than spellings, so the record's text is parsed first.
            QCOMPARE(action->shortcut(), QKeySequence(QString::fromUtf8(record.shortcut)));
        }
    }

private:
    // The casts also accept subclasses, so a custom combo box counts as ComboBox. Whatever matches
    // no cast is taken for a label.
    static ControlKind KindOf(const QWidget& control) {
        if (qobject_cast<const QPushButton*>(&control) != nullptr) {
            return ControlKind::Button;
        }
        if (qobject_cast<const QComboBox*>(&control) != nullptr) {
            return ControlKind::ComboBox;
        }
        if (qobject_cast<const QLineEdit*>(&control) != nullptr) {
            return ControlKind::Edit;
        }
        return ControlKind::Label;
    }

    static QString TextOf(const QWidget& control) {
        if (auto* button = qobject_cast<const QPushButton*>(&control)) {
            return button->text();
        }
        if (auto* edit = qobject_cast<const QLineEdit*>(&control)) {
            return edit->text();
        }
        if (auto* label = qobject_cast<const QLabel*>(&control)) {
            return label->text();
        }
        // A combo box ends here, so its record must have an empty text; QString treats null and
        // empty as equal.
        return {};
    }

    // The design gives fonts by their character height in pixels, which Qt keeps as a
    // property until the form meets its screen.
    static void CompareFont(const QWidget& widget, const FontRecord& record) {
        QCOMPARE(widget.font().family(), QString::fromUtf8(record.family));
        QCOMPARE(widget.font().bold(), record.bold);
        // A widget without the property yields 0, which then has to be the height in the record.
        QCOMPARE(widget.property(design::kFontPixelHeight).toInt(), record.pixelHeight);
    }

    static void CompareColors(const QWidget& control, const ControlRecord& record) {
        QCOMPARE(control.testAttribute(Qt::WA_SetPalette), record.hasColors);
        if (!record.hasColors) {
            return;
        }
        const auto color = [&](QPalette::ColorRole role) {
            const QColor c = control.palette().color(QPalette::Active, role);
            return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                       static_cast<std::uint8_t>(c.blue())};
        };
        QCOMPARE(color(QPalette::WindowText), record.textColor);
        QCOMPARE(color(QPalette::Window), record.backgroundColor);
    }

    static void CompareList(const QWidget& control, const ControlRecord& record) {
        const auto* list = qobject_cast<const QComboBox*>(&control);
        // Compared before the loop on purpose: a control that is no combo box counts 0 rows, so a
        // record with items fails and returns here before the null list is used.
        QCOMPARE(list != nullptr ? list->count() : 0, static_cast<int>(record.itemCount));
        for (std::size_t row = 0; row < record.itemCount; ++row) {
            QCOMPARE(list->itemText(static_cast<int>(row)), QString::fromUtf8(record.items[row]));
        }
        QCOMPARE(control.property(design::kItemHeight).toInt(), record.itemHeight);
    }

    std::unique_ptr<QWidget> form_;
    Ui::TForm1 ui_;
};

} // namespace timer::form

// Creates the application object that widgets need before they exist, then runs the slots. The moc
// output is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(timer::form::FormRecordsAgreementTest)
#include "FormRecordsAgreementTest.moc"
