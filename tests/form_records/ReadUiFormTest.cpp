/*
 * Runs small form descriptions through ReadUiForm and WriteFormRecords and checks the header text
 * that comes out. The helpers assemble the XML: Form wraps a complete description around the
 * children, Button and List supply one control each, and Records performs the conversion. One
 * table lists forms with a piece of the header they must produce, the other lists forms that must
 * be refused with a UiError giving line and reason.
 */
#include "ReadUiForm.h"
#include "RowName.h"
#include "WriteFormRecords.h"
#include "XmlTree.h"

#include <gtest/gtest.h>

#include <string>

namespace timer::form_records {
namespace {

// A form in Arial of 11 pixels holding the children given, which begin on line 2.
std::string Form(const std::string& children, const std::string& tabStops = "",
                 const std::string& customWidgets = "") {
    // The raw literal ends in a line break, and the line numbers in the refused rows depend on it:
    // keep everything before the children on a single line. The custom widgets are written after
    // the controls that use them, so a control's class has to be resolved from a declaration
    // further down.
    return R"(<ui version="4.0"><widget class="QWidget" name="Form1"><property name="geometry"><rect><x>0</x><y>0</y><width>100</width><height>50</height></rect></property><property name="font"><font><family>Arial</family></font></property><property name="fontPixelHeight" stdset="0"><number>11</number></property>
)" + children +
           "</widget><customwidgets>" + customWidgets + "</customwidgets><tabstops>" + tabStops +
           "</tabstops></ui>";
}

// A widget class of the form's own, made from another.
std::string CustomWidget(const std::string& name, const std::string& base) {
    // The header element only completes the entry; the rows depend on the class and on the one it
    // extends.
    return "<customwidget><class>" + name + "</class><extends>" + base + "</extends><header>" +
           name + ".h</header></customwidget>";
}

// The class is a parameter so that rows can try names that lead to a native kind only through the
// custom widgets, or not at all. The control is always called List, at {1, 2, 3, 4}.
std::string List(const std::string& widgetClass) {
    return R"(<widget class=")" + widgetClass +
           R"(" name="List"><property name="geometry"><rect><x>1</x><y>2</y><width>3</width><height>4</height></rect></property></widget>)";
}

// Always named Go and placed at {1, 2, 3, 4}. The given properties follow the geometry, so a row
// shows only what it is about.
std::string Button(const std::string& properties) {
    return R"(<widget class="QPushButton" name="Go"><property name="geometry"><rect><x>1</x><y>2</y><width>3</width><height>4</height></rect></property>)" +
           properties + "</widget>";
}

std::string Records(const std::string& ui) {
    // Both steps run here, so a UiError from reading passes straight through to the caller, which
    // the tests of refused forms rely on.
    return WriteFormRecords(ReadUiForm(QByteArray::fromStdString(ui)), QStringLiteral("form.ui"))
        .toStdString();
}

struct RecordRow {
    const char* name;
    std::string ui;
    // Must not be empty, since find would locate an empty piece in any header.
    std::string expected; // a piece of the header, whole lines
};

class ReadsRecords : public ::testing::TestWithParam<RecordRow> {};

TEST_P(ReadsRecords, FromTheFormDescription) {
    // Searches for a piece because the header holds more than the row is about; the whole output
    // is printed when the piece is missing.
    EXPECT_NE(Records(GetParam().ui).find(GetParam().expected), std::string::npos)
        << Records(GetParam().ui);
}

// The record of a bare button, shared by the rows that only reorder the XML. After name, kind and
// bounds come text, visibility, font, colours (a flag, text, background), centring, list data,
// accessible name and tab stop. The null font means that none was given, so the form's Arial is
// not copied in.
constexpr char kPlainGo[] =
    R"(    {"Go", ControlKind::Button, {1, 2, 3, 4}, "", true, {nullptr, 0, false}, false, {}, {}, false, nullptr, 0, 0, "", false},)";

// A control that sets any part of a font gets a complete one, filled up from the form: bold alone
// gives {"Arial", 11, true}. Points become pixels at 96 per inch, so 30 points are 30 * 96 / 72 =
// 40. Colours are chosen role by role: in the row with three palettes the text takes the active 1,
// 1, 1, the background falls back to the inactive 7, 7, 7, and the disabled 9s are not used. Tab
// stops lead the records, so Typed comes before Shown although the form lists it second.
const RecordRow kRecordRows[] =
    {
        {"name before class",
         Form(
             R"(<widget name="Go" class="QPushButton"><property name="geometry"><rect><x>1</x><y>2</y><width>3</width><height>4</height></rect></property></widget>)"),
         kPlainGo},
        {"rect in another order",
         Form(
             R"(<widget class="QPushButton" name="Go"><property name="geometry"><rect><height>4</height><width>3</width><y>2</y><x>1</x></rect></property></widget>)"),
         kPlainGo},
        {"form with its title after its font and name before class",
         R"(<ui><widget name="Form1" class="QWidget"><property name="font"><font><bold>true</bold><family>Tahoma</family></font></property><property name="windowTitle"><string>T</string></property><property name="geometry"><rect><x>0</x><y>0</y><width>90</width><height>40</height></rect></property></widget></ui>)",
         R"(inline constexpr FormRecord kForm{"T", {90, 40}, {"Tahoma", 0, true}};)"},
        {"pixel height named after another attribute and before the font",
         Form(Button(
             R"(<property stdset="0" name="fontPixelHeight"><number>20</number></property><property name="text"><string>x</string></property><property name="font"><font><bold>true</bold><family>Courier</family></font></property>)")),
         R"(    {"Go", ControlKind::Button, {1, 2, 3, 4}, "x", true, {"Courier", 20, true}, )"},
        {"bold alone keeps the form's family and height",
         Form(Button(R"(<property name="font"><font><bold>true</bold></font></property>)")),
         R"(, {"Arial", 11, true}, )"},
        {"pixel height alone keeps the form's family",
         Form(Button(
             R"(<property name="fontPixelHeight" stdset="0"><number>30</number></property>)")),
         R"(, {"Arial", 30, false}, )"},
        {"point size in pixels at 96 per inch",
         Form(Button(R"(<property name="font"><font><pointsize>30</pointsize></font></property>)")),
         R"(, {"Arial", 40, false}, )"},
        {"palette given for inactive windows only",
         Form(Button(
             R"(<property name="palette"><palette><inactive><colorrole role="Window"><brush brushstyle="SolidPattern"><color alpha="255"><red>1</red><green>2</green><blue>3</blue></color></brush></colorrole><colorrole role="WindowText"><brush><color><blue>6</blue><green>5</green><red>4</red></color></brush></colorrole></inactive></palette></property>)")),
         R"(, true, {4, 5, 6}, {1, 2, 3}, )"},
        {"active palette first, a role it leaves out from the inactive one",
         Form(Button(
             R"(<property name="palette"><palette><disabled><colorrole role="WindowText"><brush><color><red>9</red><green>9</green><blue>9</blue></color></brush></colorrole></disabled><inactive><colorrole role="WindowText"><brush><color><red>8</red><green>8</green><blue>8</blue></color></brush></colorrole><colorrole role="Window"><brush><color><red>7</red><green>7</green><blue>7</blue></color></brush></colorrole></inactive><active><colorrole role="WindowText"><brush><color><red>1</red><green>1</green><blue>1</blue></color></brush></colorrole></active></palette></property>)")),
         R"(, true, {1, 1, 1}, {7, 7, 7}, )"},
        {"alignment written qualified",
         Form(Button(
             R"(<property name="alignment"><set>Qt::AlignmentFlag::AlignCenter</set></property>)")),
         R"(, false, {}, {}, true, nullptr, )"},
        {"text with a line break, quotes, a backslash and a semicolon",
         Form(Button("<property name=\"text\"><string>one\n\"two\"; \\ &amp;</string></property>")),
         R"(, {1, 2, 3, 4}, "one\n\"two\"; \\ &", )"},
        {"list items with other properties before the text",
         Form(
             R"(<widget class="QComboBox" name="List"><item><property name="toolTip"><string>tip</string></property><property name="text"><string>One</string></property></item><property name="geometry"><rect><x>1</x><y>2</y><width>3</width><height>4</height></rect></property><property name="itemHeight" stdset="0"><number>14</number></property></widget>)"),
         "inline constexpr const char* kListItems[] = {\"One\"};\n"},
        {"tab stops first, then the others as the form lists them",
         Form(
             R"(<widget class="QLabel" name="Shown"><property name="geometry"><rect><x>0</x><y>0</y><width>1</width><height>1</height></rect></property></widget><widget class="QLineEdit" name="Typed"><property name="visible"><bool>false</bool></property><property name="geometry"><rect><x>5</x><y>5</y><width>1</width><height>1</height></rect></property></widget>)",
             "<tabstop>Typed</tabstop>"),
         R"(    {"Typed", ControlKind::Edit, {5, 5, 1, 1}, "", false, {nullptr, 0, false}, false, {}, {}, false, nullptr, 0, 0, "", true},
    {"Shown", ControlKind::Label, {0, 0, 1, 1}, "", true, {nullptr, 0, false}, false, {}, {}, false, nullptr, 0, 0, "", false},
)"},
        {"control of a class of the form's own as the Qt class it extends",
         Form(List("my::List"), "", CustomWidget("my::List", "QComboBox")),
         R"(    {"List", ControlKind::ComboBox, {1, 2, 3, 4}, )"},
        {"control of a class of the form's own made from another of its own",
         Form(List("Tall"), "", CustomWidget("Tall", "Plain") + CustomWidget("Plain", "QComboBox")),
         R"(    {"List", ControlKind::ComboBox, {1, 2, 3, 4}, )"},
        {"accessible name",
         Form(Button(R"(<property name="accessibleName"><string>Go on</string></property>)")),
         R"(, nullptr, 0, 0, "Go on", false},)"},
        {"action with its shortcut before its text",
         Form(
             R"(<action name="GoAction"><property name="shortcut"><string>Ctrl+G</string></property><property name="text"><string>&amp;Go</string></property></action>)"),
         R"(    {"GoAction", "&Go", "Ctrl+G"},)"},
};

// GoogleTest requires distinct names within a suite, made of letters, digits and underscores, so
// two rows must still differ after RowLabel.
INSTANTIATE_TEST_SUITE_P(Rows, ReadsRecords, ::testing::ValuesIn(kRecordRows),
                         [](const auto& info) { return RowLabel(info.param.name); });

struct RefusedRow {
    const char* name;
    std::string ui;
    int line;
    // A part of the message is enough; the rest of its wording is left free.
    std::string reason;
};

class RefusesForms : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusesForms, WithTheLineAndTheReason) {
    try {
        Records(GetParam().ui);
        // Reached only when the form was accepted. An exception other than UiError is not caught
        // here and fails the test too.
        FAIL() << "read";
    } catch (const UiError& error) {
        EXPECT_EQ(error.Line(), GetParam().line);
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos)
            << error.what();
    }
}

const RefusedRow kRefusedRows[] = {
    {"control without a native kind",
     Form(
         R"(<widget class="QSlider" name="Slide"><property name="geometry"><rect><x>0</x><y>0</y><width>1</width><height>1</height></rect></property></widget>)"),
     2, "no native control for QSlider Slide"},
    {"control of a class of the form's own made from no native kind",
     Form(List("my::Slide"), "", CustomWidget("my::Slide", "QSlider")), 2,
     "no native control for my::Slide List"},
    {"control of a class of the form's own that extends itself",
     Form(List("Loop"), "", CustomWidget("Loop", "Loop")), 2, "no native control for Loop List"},
    {"control without a geometry", Form(R"(<widget class="QLabel" name="Lost"/>)"), 2,
     "Lost has no geometry"},
    {"geometry without a width",
     Form(
         R"(<widget class="QLabel" name="Thin"><property name="geometry"><rect><x>0</x><y>0</y><height>1</height></rect></property></widget>)"),
     2, "<rect> without <width>"},
    {"number that is not one",
     Form(Button(R"(<property name="fontPixelHeight"><number>big</number></property>)")), 2,
     "<number> is not a whole number: \"big\""},
    {"tab stop naming no control", Form("", "\n<tabstop>Gone</tabstop>"), 3,
     "tab stop Gone is no control"},
    {"palette with a text colour and no background",
     Form(Button(
         R"(<property name="palette"><palette><active><colorrole role="WindowText"><brush><color><red>1</red><green>1</green><blue>1</blue></color></brush></colorrole></active></palette></property>)")),
     2, "a palette needs both WindowText and Window"},
    {"text that is not well formed", Form("<widget>\n</ui>"), 3, "tag mismatch"},
};

INSTANTIATE_TEST_SUITE_P(Rows, RefusesForms, ::testing::ValuesIn(kRefusedRows),
                         [](const auto& info) { return RowLabel(info.param.name); });

} // namespace
} // namespace timer::form_records
