#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <stdexcept>
#include <vector>

// A whole XML document as a tree, so that the form reader can ask for an element's children
// by name wherever they stand among their siblings.
namespace timer::form_records {

// A fault in the document, with the line it was found on.
class UiError : public std::runtime_error {
public:
    UiError(qint64 line, const QString& message);
    qint64 Line() const { return line_; }

private:
    qint64 line_;
};

struct XmlElement {
    QString name;
    QXmlStreamAttributes attributes;
    QString text; // the element's own characters, when it has no children
    std::vector<XmlElement> children;
    qint64 line = 0;

    QString Attribute(const QString& attribute) const;
    // The first child of that name, or nullptr.
    const XmlElement* Child(const QString& childName) const;
    // The first child of that name; a UiError when there is none.
    const XmlElement& Required(const QString& childName) const;
    std::vector<const XmlElement*> ChildrenNamed(const QString& childName) const;
};

// The document's root element; a UiError when the text is not well-formed XML.
XmlElement ReadXmlTree(const QByteArray& document);

} // namespace timer::form_records
