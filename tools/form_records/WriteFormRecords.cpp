/*
 * Writes a UiForm out as the text of a C++ header of constexpr records. One pass over the controls
 * builds two strings side by side, the item arrays and the control rows that refer to them by
 * name, and the arrays are placed first because a row can only name what is already declared.
 * Captions and other free text go through Literal, while control names and kinds go in as they
 * are.
 */
#include "WriteFormRecords.h"

#include <QStringList>

namespace timer::form_records {
namespace {

// A C++ string literal of the text's UTF-8 bytes.
QString Literal(const QString& text) {
    QByteArray literal = "\"";
    for (const char byte : text.toUtf8()) {
        // Bytes of multi-byte characters are 0x80 and up, which is negative where char is signed.
        // Without the cast they would pass the test for control characters below and be escaped.
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            literal += '\\';
            literal += byte;
        } else if (byte == '\n') {
            literal += "\\n";
        } else if (code < 0x20 || code == 0x7f) {
            // An octal escape ends after three digits, so the padding keeps a following digit
            // apart: a tab before "1" becomes \0111, read as \011 and then 1.
            literal += '\\' + QByteArray::number(code, 8).rightJustified(3, '0');
        } else {
            literal += byte;
        }
    }
    return QString::fromUtf8(literal + '"');
}

QString Bool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString Font(const UiFont& font) {
    return QStringLiteral("{%1, %2, %3}")
        .arg(font.family.isEmpty() ? QStringLiteral("nullptr") : Literal(font.family))
        .arg(font.pixelHeight)
        .arg(Bool(font.bold));
}

QString Color(const UiColor& color) {
    return QStringLiteral("{%1, %2, %3}").arg(color.red).arg(color.green).arg(color.blue);
}

QString Items(const UiControl& control) {
    QStringList items;
    for (const QString& item : control.items) {
        items.append(Literal(item));
    }
    return QStringLiteral("inline constexpr const char* k%1Items[] = {%2};\n")
        .arg(control.name, items.join(QStringLiteral(", ")));
}

QString ControlRecord(const UiControl& control) {
    // Both cases fill the same three fields, so the fields after them keep their places in the
    // record.
    const QString colors =
        control.colors ? QStringLiteral("true, %1, %2")
                             .arg(Color(control.colors->text), Color(control.colors->background))
                       : QStringLiteral("false, {}, {}");
    const QString items = control.items.isEmpty() ? QStringLiteral("nullptr")
                                                  : QStringLiteral("k%1Items").arg(control.name);
    // The control's text goes in with the last arg call of this template, and the remaining fields
    // have a template of their own, so a "%1" within the text is not taken for a place marker.
    return QStringLiteral("    {\"%1\", ControlKind::%2, {%3, %4, %5, %6}, %7, %8, %9, %10, %11, ")
               .arg(control.name, control.kind)
               .arg(control.bounds.x)
               .arg(control.bounds.y)
               .arg(control.bounds.width)
               .arg(control.bounds.height)
               .arg(Literal(control.text), Bool(control.visible),
                    control.font ? Font(*control.font) : QStringLiteral("{nullptr, 0, false}"),
                    colors, Bool(control.centred)) +
           QStringLiteral("%1, %2, %3, %4, %5},\n")
               .arg(items)
               .arg(control.items.size())
               .arg(control.itemHeight)
               .arg(Literal(control.accessibleName), Bool(control.tabStop));
}

} // namespace

QString WriteFormRecords(const UiForm& form, const QString& source) {
    QString itemArrays;
    QString controls;
    for (const UiControl& control : form.controls) {
        // C++ has no arrays of size zero, so a control without items gets none, and ControlRecord
        // writes nullptr on the same test.
        if (!control.items.isEmpty()) {
            itemArrays += Items(control);
        }
        controls += ControlRecord(control);
    }
    QString actions;
    for (const UiAction& action : form.actions) {
        actions += QStringLiteral("    {\"%1\", %2, %3},\n")
                       .arg(action.name, Literal(action.caption), Literal(action.shortcut));
    }
    return QStringLiteral("// Made from %1 by form_records at build time: edit the .ui.\n"
                          "#pragma once\n\n"
                          "#include \"FormRecords.h\"\n\n"
                          "namespace timer::form {\n\n"
                          "%2\n"
                          "inline constexpr FormRecord kForm{%3, {%4, %5}, %6};\n\n"
                          "inline constexpr ControlRecord kControls[] = {\n%7};\n\n"
                          "inline constexpr ActionRecord kActions[] = {\n%8};\n\n"
                          "} // namespace timer::form\n")
        .arg(source, itemArrays, Literal(form.caption))
        .arg(form.width)
        .arg(form.height)
        .arg(Font(form.font), controls, actions);
}

} // namespace timer::form_records
