/*
 * Turns UTF-8 text into a prolog and one element tree, and writes both back as text. The parser
 * fills them through Prolog() and SetRoot(). Clear leaves both pointers null, so Prolog() must not
 * be used again before a parse has made a new header.
 */
#include "XmlDocument.h"

#include "XmlParser.h"

XmlDocument::XmlDocument()
    : m_prolog(std::make_unique<XmlHeader>()), m_root(std::make_unique<XmlElement>(QStringLiteral("root")))
{
}

XmlDocument::~XmlDocument() = default;

void XmlDocument::Clear()
{
    m_root.reset();
    m_prolog.reset();
}

void XmlDocument::Parse(const char* utf8, qsizetype size)
{
    // After Clear there is no header, yet the parser stores the declaration through Prolog().
    if (!m_prolog)
        m_prolog = std::make_unique<XmlHeader>();
    XmlParser(*this).Parse(QByteArrayView(utf8, size));
}

void XmlDocument::ParseWide(const QString& text)
{
    Clear();
    m_prolog = std::make_unique<XmlHeader>();
    if (text.isEmpty()) {
        m_root = std::make_unique<XmlElement>(QStringLiteral("root"));
        return;
    }
    Parse(text.toUtf8());
}

QByteArray XmlDocument::ToUtf8() const
{
    QByteArray text;
    if (!m_root)
        return text;
    const bool compact = m_root->IsCompact();
    m_prolog->Export(true, compact, &text);
    m_root->Export(&text, 0);
    m_prolog->Export(false, compact, &text);
    return text;
}

QString XmlDocument::ToWideString() const { return QString::fromUtf8(ToUtf8()); }

void XmlDocument::SetRoot(std::unique_ptr<XmlElement> root) { m_root = std::move(root); }

std::unique_ptr<XmlElement> XmlDocument::TakeRoot() { return std::move(m_root); }
