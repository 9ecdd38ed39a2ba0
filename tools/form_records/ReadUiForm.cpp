/*
 * Turns the XML of a Qt Designer form into a flat UiForm. ReadUiForm parses the document into a
 * tree and takes the form's own font and the customwidgets table from it before it reads a
 * control, because Control lays each font over the form's and Kind resolves classes through the
 * table. Most values are looked up by property name through Property, which gives nullptr for an
 * absent one, and each caller decides whether that means a default or a UiError. The controls are
 * put in making order last.
 */
#include "ReadUiForm.h"

#include "DesignPropertyNames.h"
#include "XmlTree.h"

#include <QHash>

#include <algorithm>

namespace timer::form_records {
namespace {

// The value element of a widget's or action's property, or nullptr.
const XmlElement* Property(const XmlElement& owner, const QString& name) {
    // The first property of that name wins. One without a child element counts as absent, which
    // also keeps front() off an empty list. The pointer leads into the tree, so it is good only as
    // long as the tree lives.
    for (const XmlElement* property : owner.ChildrenNamed(QStringLiteral("property"))) {
        if (property->Attribute(QStringLiteral("name")) == name && !property->children.empty()) {
            return &property->children.front();
        }
    }
    return nullptr;
}

int Number(const XmlElement& element) {
    bool ok = false;
    // Space around the digits is accepted, but empty text, a fraction such as 12.5 or a value
    // outside the range of int clears ok and ends in the error.
    const int value = element.text.trimmed().toInt(&ok);
    if (!ok) {
        throw UiError(
            element.line,
            QStringLiteral("<%1> is not a whole number: \"%2\"").arg(element.name, element.text));
    }
    return value;
}

int NumberIn(const XmlElement& parent, const QString& childName) {
    return Number(parent.Required(childName));
}

bool IsTrue(const XmlElement& element) {
    // The comparison is exact: "True" or "1" counts as false and raises no error.
    return element.text.trimmed() == QStringLiteral("true");
}

QString StringProperty(const XmlElement& owner, const QString& name) {
    const XmlElement* value = Property(owner, name);
    // The text is not trimmed, so spaces in a caption survive. An absent property reads the same
    // as an empty one.
    return value != nullptr ? value->text : QString();
}

UiRect Geometry(const XmlElement& widget) {
    const XmlElement* rect = Property(widget, QStringLiteral("geometry"));
    if (rect == nullptr || rect->name != QStringLiteral("rect")) {
        throw UiError(
            widget.line,
            QStringLiteral("%1 has no geometry").arg(widget.Attribute(QStringLiteral("name"))));
    }
    return {NumberIn(*rect, QStringLiteral("x")), NumberIn(*rect, QStringLiteral("y")),
            NumberIn(*rect, QStringLiteral("width")), NumberIn(*rect, QStringLiteral("height"))};
}

// A point is 4/3 pixels at 96 pixels per inch, where the design was made.
int PixelsFromPoints(int points) {
    // Adding 36, half the divisor, rounds to the nearest pixel instead of down: 8 points give (768
    // + 36) / 72 = 11, where plain division would give 10.
    return (points * 96 + 36) / 72;
}

// The widget's font over the one it inherits, or nothing when it sets no part of it.
std::optional<UiFont> OwnFont(const XmlElement& widget, const UiFont& inherited) {
    const XmlElement* font = Property(widget, QStringLiteral("font"));
    const XmlElement* pixels = Property(widget, QString::fromLatin1(design::kFontPixelHeight));
    if (font == nullptr && pixels == nullptr) {
        return std::nullopt;
    }
    // Starting from a copy keeps the parts the widget leaves out: a control that sets only bold
    // under a form font of 13 pixels gets 13 pixels, bold.
    UiFont own = inherited;
    if (font != nullptr) {
        if (const XmlElement* family = font->Child(QStringLiteral("family"))) {
            own.family = family->text;
        }
        if (const XmlElement* points = font->Child(QStringLiteral("pointsize"))) {
            own.pixelHeight = PixelsFromPoints(Number(*points));
        }
        if (const XmlElement* bold = font->Child(QStringLiteral("bold"))) {
            own.bold = IsTrue(*bold);
        }
    }
    // Read after the point size so that it wins when the widget has both. It is already in pixels
    // and is not converted.
    if (pixels != nullptr) {
        own.pixelHeight = Number(*pixels);
    }
    return own;
}

std::optional<UiColor> RoleColor(const XmlElement* group, const QString& role) {
    if (group == nullptr) {
        return std::nullopt;
    }
    // Only the first entry for the role is read. No entry gives nullopt, which is what lets
    // PaletteColor go on to the next group.
    for (const XmlElement* colorRole : group->ChildrenNamed(QStringLiteral("colorrole"))) {
        if (colorRole->Attribute(QStringLiteral("role")) != role) {
            continue;
        }
        const XmlElement& color =
            colorRole->Required(QStringLiteral("brush")).Required(QStringLiteral("color"));
        return UiColor{NumberIn(color, QStringLiteral("red")),
                       NumberIn(color, QStringLiteral("green")),
                       NumberIn(color, QStringLiteral("blue"))};
    }
    return std::nullopt;
}

// The colours the control shows in an active window; a role the active group leaves out
// is taken from the inactive one, as the two look alike. The disabled group is not a look
// the native controls ever take from the design.
std::optional<UiColor> PaletteColor(const XmlElement& palette, const QString& role) {
    if (auto color = RoleColor(palette.Child(QStringLiteral("active")), role)) {
        return color;
    }
    return RoleColor(palette.Child(QStringLiteral("inactive")), role);
}

std::optional<UiColors> Colors(const XmlElement& widget) {
    const XmlElement* palette = Property(widget, QStringLiteral("palette"));
    if (palette == nullptr) {
        return std::nullopt;
    }
    const auto text = PaletteColor(*palette, QStringLiteral("WindowText"));
    const auto background = PaletteColor(*palette, QStringLiteral("Window"));
    // A palette that sets only other roles counts as no colours. One of the two alone is refused
    // because UiColors cannot mark a half as missing. The two may come from different groups, say
    // the text from active and the background from inactive.
    if (!text && !background) {
        return std::nullopt;
    }
    if (!text || !background) {
        throw UiError(palette->line,
                      QStringLiteral("a palette needs both WindowText and Window, or neither"));
    }
    return UiColors{*text, *background};
}

// AlignHCenter or AlignCenter among the flags, however qualified ("Qt::AlignmentFlag::...").
bool Centred(const XmlElement& widget) {
    const XmlElement* alignment = Property(widget, QStringLiteral("alignment"));
    if (alignment == nullptr) {
        return false;
    }
    // Each flag is cut down to what follows its last "::" and compared whole.
    // "Qt::AlignHCenter|Qt::AlignVCenter" is centred through its first flag, while AlignVCenter
    // alone is not.
    const QStringList flags = alignment->text.split(QLatin1Char('|'));
    return std::any_of(flags.begin(), flags.end(), [](const QString& flag) {
        const QString bare = flag.trimmed().section(QStringLiteral("::"), -1);
        return bare == QStringLiteral("AlignHCenter") || bare == QStringLiteral("AlignCenter");
    });
}

// The form's own widget classes and the class each is made from ("extends").
using CustomWidgets = QHash<QString, QString>;

CustomWidgets CustomWidgetsOf(const XmlElement& ui) {
    CustomWidgets bases;
    if (const XmlElement* custom = ui.Child(QStringLiteral("customwidgets"))) {
        for (const XmlElement* widget : custom->ChildrenNamed(QStringLiteral("customwidget"))) {
            // A class listed twice keeps the later entry, as insert replaces the value under an
            // existing key.
            bases.insert(widget->Required(QStringLiteral("class")).text.trimmed(),
                         widget->Required(QStringLiteral("extends")).text.trimmed());
        }
    }
    return bases;
}

// A control of one of the form's own classes is native as the Qt class it is made from.
QString Kind(const XmlElement& widget, const CustomWidgets& customWidgets) {
    static const QHash<QString, QString> kinds{
        {QStringLiteral("QLabel"), QStringLiteral("Label")},
        {QStringLiteral("QPushButton"), QStringLiteral("Button")},
        {QStringLiteral("QComboBox"), QStringLiteral("ComboBox")},
        {QStringLiteral("QLineEdit"), QStringLiteral("Edit")}};
    const QString widgetClass = widget.Attribute(QStringLiteral("class"));
    // qtClass walks down the extends chain while widgetClass keeps the name as written, for the
    // error message. If A extends B and B extends QLabel, the two steps the table allows end at
    // QLabel, which gives Label.
    QString qtClass = widgetClass;
    // As many steps as there are classes: a class that extends itself stays unknown.
    for (qsizetype step = 0; step < customWidgets.size() && customWidgets.contains(qtClass);
         ++step) {
        qtClass = customWidgets.value(qtClass);
    }
    const auto kind = kinds.find(qtClass);
    if (kind == kinds.end()) {
        throw UiError(widget.line, QStringLiteral("no native control for %1 %2")
                                       .arg(widgetClass, widget.Attribute(QStringLiteral("name"))));
    }
    return *kind;
}

UiControl Control(const XmlElement& widget, const UiFont& formFont,
                  const CustomWidgets& customWidgets) {
    UiControl control;
    control.name = widget.Attribute(QStringLiteral("name"));
    control.kind = Kind(widget, customWidgets);
    control.bounds = Geometry(widget);
    control.text = StringProperty(widget, QStringLiteral("text"));
    // Without the property the control keeps the default of UiControl, which is visible.
    if (const XmlElement* visible = Property(widget, QStringLiteral("visible"))) {
        control.visible = IsTrue(*visible);
    }
    // Left empty when the control sets no part of a font, which tells the writer of the records to
    // leave the choice to the form's font.
    control.font = OwnFont(widget, formFont);
    control.colors = Colors(widget);
    control.centred = Centred(widget);
    for (const XmlElement* item : widget.ChildrenNamed(QStringLiteral("item"))) {
        // An item without text still adds an empty string, so the later items keep their
        // positions.
        control.items.append(StringProperty(*item, QStringLiteral("text")));
    }
    if (const XmlElement* height = Property(widget, QString::fromLatin1(design::kItemHeight))) {
        control.itemHeight = Number(*height);
    }
    control.accessibleName = StringProperty(widget, QStringLiteral("accessibleName"));
    return control;
}

// The tab stops first, in their order, then the other controls as the form lists them.
std::vector<UiControl> InMakingOrder(std::vector<UiControl> controls, const XmlElement& ui) {
    // Each tab stop takes its control out of the list, and what remains keeps the form's order:
    // controls A, B, C with tab stops C, A come out as C, A, B. As long as names are unique, a tab
    // stop listed twice finds nothing the second time and is an error.
    std::vector<UiControl> ordered;
    if (const XmlElement* tabStops = ui.Child(QStringLiteral("tabstops"))) {
        for (const XmlElement* tabStop : tabStops->ChildrenNamed(QStringLiteral("tabstop"))) {
            const QString name = tabStop->text.trimmed();
            const auto control = std::find_if(controls.begin(), controls.end(),
                                              [&](const UiControl& c) { return c.name == name; });
            if (control == controls.end()) {
                throw UiError(tabStop->line, QStringLiteral("tab stop %1 is no control").arg(name));
            }
            // The flag is set while the control is still in the list: the move empties that
            // element and erase then invalidates the iterator.
            control->tabStop = true;
            ordered.push_back(std::move(*control));
            controls.erase(control);
        }
    }
    std::move(controls.begin(), controls.end(), std::back_inserter(ordered));
    return ordered;
}

} // namespace

UiForm ReadUiForm(const QByteArray& document) {
    // The tree has to outlive the whole function, since the helpers hand out pointers and
    // references into it. The UiForm holds copies and does not depend on it.
    const XmlElement ui = ReadXmlTree(document);
    if (ui.name != QStringLiteral("ui")) {
        throw UiError(ui.line, QStringLiteral("<%1> where <ui> was expected").arg(ui.name));
    }
    const XmlElement& formWidget = ui.Required(QStringLiteral("widget"));
    UiForm form;
    form.caption = StringProperty(formWidget, QStringLiteral("windowTitle"));
    // Only the size is used, as the client area has no place of its own in UiForm.
    const UiRect client = Geometry(formWidget);
    form.width = client.width;
    form.height = client.height;
    // The form inherits from an empty font, so parts it leaves out stay at no family, 0 pixels and
    // not bold. This has to be settled before the controls are read.
    form.font = OwnFont(formWidget, {}).value_or(UiFont{});

    const CustomWidgets customWidgets = CustomWidgetsOf(ui);
    std::vector<UiControl> controls;
    for (const XmlElement* widget : formWidget.ChildrenNamed(QStringLiteral("widget"))) {
        controls.push_back(Control(*widget, form.font, customWidgets));
    }
    form.controls = InMakingOrder(std::move(controls), ui);
    for (const XmlElement* action : formWidget.ChildrenNamed(QStringLiteral("action"))) {
        form.actions.push_back({action->Attribute(QStringLiteral("name")),
                                StringProperty(*action, QStringLiteral("text")),
                                StringProperty(*action, QStringLiteral("shortcut"))});
    }
    return form;
}

} // namespace timer::form_records
