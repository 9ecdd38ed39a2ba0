#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a native window needs of a Qt Designer form, read from its .ui file: the form's
// caption, client size and font, each control in the order it is made (the tab order
// first), and the actions. Fonts are resolved the way Qt resolves them: a control that sets
// any part of its font gets the form's font with that part changed.
namespace timer::form_records {

struct UiFont {
    QString family; // empty: the system's font
    int pixelHeight = 0;
    bool bold = false;
};

struct UiColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct UiColors {
    UiColor text;
    UiColor background;
};

struct UiRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct UiControl {
    QString name;
    QString kind; // the native control: Label, Button, ComboBox or Edit
    UiRect bounds;
    QString text;
    bool visible = true;
    std::optional<UiFont> font; // none: the form's font
    std::optional<UiColors> colors;
    bool centred = false;
    QStringList items;
    int itemHeight = 0;
    QString accessibleName; // empty: none given
    bool tabStop = false;
};

struct UiAction {
    QString name;
    QString caption;
    QString shortcut;
};

struct UiForm {
    QString caption;
    int width = 0;
    int height = 0;
    UiFont font;
    std::vector<UiControl> controls;
    std::vector<UiAction> actions;
};

} // namespace timer::form_records
