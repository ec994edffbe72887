/*
 * Keeps the declaration and the comments outside the root element, and writes them in two Export
 * calls, one for each side of the root.
 */
#include "XmlHeader.h"

XmlHeader::XmlHeader() : m_declaration(DefaultDeclaration) { }

XmlHeader::~XmlHeader() { m_declaration.fill('\0'); }

void XmlHeader::SetDeclaration(const QByteArray& declaration)
{
    m_declaration.fill('\0');
    m_declaration = declaration;
}

void XmlHeader::AddComment(const QByteArray& text, bool beforeRoot) { m_comments.push_back({text, beforeRoot}); }

int XmlHeader::Export(bool beforeRoot, bool compact, QByteArray* out) const
{
    QByteArray text;
    if (beforeRoot) {
        text += m_declaration;
        if (!compact)
            text += "\r\n";
    }
    for (const Comment& comment : m_comments) {
        if (comment.beforeRoot != beforeRoot)
            continue;
        // The text goes out unescaped, just as the parser took it from between the markers.
        text += "<!--" + comment.text + "-->";
        if (!compact)
            text += "\r\n";
    }
    if (out)
        *out += text;
    return int(text.size());
}
