// Reads the program's XML text into an XmlDocument, in one pass. An end tag
// closes the element being read, whatever its name; an element whose end
// never comes is dropped, and so is an element nested too deeply, with the
// rest of its enclosing element. Nothing here ever fails as a whole.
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

    void ReadContent(Cursor begin, Cursor end);
    std::unique_ptr<XmlElement> ReadStartTag(Cursor lt, Cursor gt) const;
    void AddText(Cursor begin, Cursor end, XmlElement* parent) const;
    void AddComment(QByteArrayView text, XmlElement* parent);
    void AddTopLevel(std::unique_ptr<XmlElement> element);

    static Cursor FindTagEnd(Cursor lt, Cursor end);
    static Cursor Find(Cursor from, Cursor end, QByteArrayView what);
    static bool StartsWith(Cursor at, Cursor end, QByteArrayView what);

    XmlDocument& m_document;
    std::vector<std::unique_ptr<XmlElement>> m_topLevel;
};
