// Reads the program's XML text into an XmlDocument. Elements are found by
// counting start and end tags, not by comparing names; an element whose end
// cannot be found is dropped with the rest of its enclosing element, and
// reading goes on after that. Nothing here ever fails as a whole.
#pragma once

#include <QByteArrayView>

#include <memory>
#include <vector>

class XmlDocument;
class XmlElement;

class XmlParser {
public:
    explicit XmlParser(XmlDocument& document);
    void Parse(QByteArrayView text);

    // Deeper nesting than this is not text the program wrote; it is dropped
    // rather than allowed to exhaust the stack.
    static constexpr int MaxDepth = 256;

private:
    using Cursor = const char*;

    void ReadContent(Cursor begin, Cursor end, XmlElement* parent, int depth);
    std::unique_ptr<XmlElement> ReadStartTag(Cursor lt, Cursor gt) const;
    void AddText(Cursor begin, Cursor end, XmlElement* parent) const;
    void AddComment(QByteArrayView text, XmlElement* parent);
    void AddTopLevel(std::unique_ptr<XmlElement> element);

    Cursor FindElementEnd(Cursor from, Cursor end, Cursor* afterEndTag) const;
    static Cursor FindTagEnd(Cursor lt, Cursor end);
    static Cursor Find(Cursor from, Cursor end, QByteArrayView what);
    static bool StartsWith(Cursor at, Cursor end, QByteArrayView what);

    XmlDocument& m_document;
    std::vector<std::unique_ptr<XmlElement>> m_topLevel;
};
