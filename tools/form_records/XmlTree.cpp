/*
 * Parses XML text in one recursive pass into nested elements, each with its name, attributes, line
 * and either text or children. A syntax error, or a document without an element, becomes a UiError
 * with a line. The lookups search direct children only and hand out pointers into the tree, so the
 * tree must outlive them.
 */
#include "XmlTree.h"

#include <QXmlStreamReader>

namespace timer::form_records {

UiError::UiError(qint64 line, const QString& message)
    : std::runtime_error(message.toStdString()), line_(line) {}

QString XmlElement::Attribute(const QString& attribute) const {
    return attributes.value(attribute).toString();
}

const XmlElement* XmlElement::Child(const QString& childName) const {
    for (const XmlElement& child : children) {
        if (child.name == childName) {
            return &child;
        }
    }
    return nullptr;
}

const XmlElement& XmlElement::Required(const QString& childName) const {
    const XmlElement* child = Child(childName);
    if (child == nullptr) {
        // The line is that of the parent's start tag, since a missing child has none.
        throw UiError(line, QStringLiteral("<%1> without <%2>").arg(name, childName));
    }
    return *child;
}

std::vector<const XmlElement*> XmlElement::ChildrenNamed(const QString& childName) const {
    std::vector<const XmlElement*> named;
    for (const XmlElement& child : children) {
        if (child.name == childName) {
            named.push_back(&child);
        }
    }
    return named;
}

namespace {

// Reads the element whose start the reader has just passed, up to its end.
XmlElement ReadElement(QXmlStreamReader& reader) {
    XmlElement element{reader.name().toString(), reader.attributes(), {}, {}, reader.lineNumber()};
    // A recursive call consumes its child's end tag, so the first EndElement seen here is this
    // element's own. An error ends the loop at every level.
    while (reader.readNext() != QXmlStreamReader::EndElement && !reader.hasError()) {
        if (reader.isStartElement()) {
            element.children.push_back(ReadElement(reader));
        } else if (reader.isCharacters()) {
            element.text += reader.text();
        }
    }
    // Text beside children, such as indentation, is dropped.
    if (!element.children.empty()) {
        element.text.clear();
    }
    return element;
}

} // namespace

XmlElement ReadXmlTree(const QByteArray& document) {
    QXmlStreamReader reader(document);
    XmlElement root;
    if (reader.readNextStartElement()) {
        root = ReadElement(reader);
    }
    // Reading on past the root's end brings out errors there, such as a second root element.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
    }
    if (reader.hasError()) {
        throw UiError(reader.lineNumber(), reader.errorString());
    }
    if (root.name.isEmpty()) {
        throw UiError(reader.lineNumber(), QStringLiteral("no element"));
    }
    return root;
}

} // namespace timer::form_records
