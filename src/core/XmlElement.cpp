/*
 * Holds one element with its attributes and contents, and writes the whole subtree back as text.
 * An element owns its children, while the parent pointer is a plain back link that AddChild and
 * TakeChild maintain. Texts, comments and CDATA sections sit in separate lists, each entry
 * remembering how many children existed when it was added. Export merges these lists with the
 * children by that number, so contents have to be added in document order.
 */
#include "XmlElement.h"

#include "XmlEntities.h"

#include <climits>
#include <cstdlib>

XmlAttribute::XmlAttribute(QByteArray name, QByteArray value) : name(std::move(name)), value(std::move(value))
{
    // The parser cuts a name at the '=', so a ="1" arrives as "a " and FindAttribute would not
    // match it with the blank left on.
    while (this->name.endsWith(' '))
        this->name.chop(1);
}

XmlAttribute::~XmlAttribute()
{
    name.fill('\0');
    value.fill('\0');
}

XmlElement::XmlElement(const QString& name) : m_name(XmlEscape(name.toUtf8())) { }

XmlElement::~XmlElement() = default;

std::unique_ptr<XmlElement> XmlElement::FromWritten(const QByteArray& name)
{
    auto element = std::make_unique<XmlElement>();
    element->m_name = name;
    return element;
}

QString XmlElement::Name() const { return QString::fromUtf8(XmlResolveEntities(m_name)); }

void XmlElement::SetName(const QString& name) { m_name = XmlEscape(name.toUtf8()); }

XmlElement* XmlElement::AddChild(std::unique_ptr<XmlElement> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

std::unique_ptr<XmlElement> XmlElement::TakeChild(int index)
{
    // The slot is null from the move until the erase closes the gap. The index is not checked and
    // must lie in 0..ChildCount()-1.
    auto child = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    child->m_parent = nullptr;
    return child;
}

int XmlElement::AddAttribute(const QString& name, const QString& value)
{
    return AddWrittenAttribute(XmlEscape(name.toUtf8()), XmlEscape(value.toUtf8()));
}

int XmlElement::AddAttribute(const QString& name, quint32 value)
{
    return AddWrittenAttribute(XmlEscape(name.toUtf8()), QByteArray::number(value));
}

int XmlElement::AddWrittenAttribute(const QByteArray& name, const QByteArray& value)
{
    m_attributes.push_back(std::make_unique<XmlAttribute>(name, value));
    return AttributeCount() - 1;
}

int XmlElement::FindAttribute(const QByteArray& name) const
{
    for (size_t i = 0; i < m_attributes.size(); ++i) {
        // Stored names are escaped, so the name is resolved before comparing: a stored "a&amp;b"
        // matches "a&b".
        if (XmlResolveEntities(m_attributes[i]->name) == name)
            return int(i);
    }
    return -1;
}

QString XmlElement::AttributeName(int index) const
{
    return QString::fromUtf8(XmlResolveEntities(m_attributes[size_t(index)]->name));
}

QString XmlElement::AttributeValue(int index) const
{
    return QString::fromUtf8(XmlResolveEntities(m_attributes[size_t(index)]->value));
}

void XmlElement::AddText(const QByteArray& utf8) { AddWrittenText(XmlEscape(utf8)); }

void XmlElement::AddWrittenText(const QByteArray& text) { m_texts.push_back({text, ChildCount()}); }

QString XmlElement::TextAsString(int index) const { return QString::fromUtf8(XmlResolveEntities(WrittenText(index))); }

qint32 XmlElement::TextAsInt(int index) const
{
    // Reading stops at the first non-digit: "12px" gives 12, and a text without digits gives 0.
    return qint32(std::strtol(XmlResolveEntities(WrittenText(index)).constData(), nullptr, 10));
}

quint32 XmlElement::TextAsUInt(int index) const
{
    return quint32(std::strtoul(XmlResolveEntities(WrittenText(index)).constData(), nullptr, 10));
}

QByteArray XmlElement::TextAsBytes(int index) const
{
    const QByteArray hex = XmlResolveEntities(WrittenText(index));
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // Needs two digits for each byte: "4a6" gives the single byte 0x4A and the loop ends before
    // the "6".
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const QByteArray pair = hex.mid(i, 2);
        bool ok = false;
        const uint value = pair.toUInt(&ok, 16);
        bytes += char(ok ? value : 0); // no digits here: the writer never produces that
    }
    return bytes;
}

QString XmlElement::TextAsHexString(int index) const
{
    const QByteArray bytes = TextAsBytes(index);
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

// Hexadecimal digits contain no markup characters, so the text can be stored without escaping.
void XmlElement::AddTextFromBytes(const QByteArray& bytes) { AddWrittenText(bytes.toHex()); }

void XmlElement::AddComment(const QByteArray& text) { m_comments.push_back({text, ChildCount()}); }

void XmlElement::AddCData(const QByteArray& text) { m_cdata.push_back({text, ChildCount()}); }

void XmlElement::SetExportFlags()
{
    // Reaches only the children present now; one added later keeps its own layout until this is
    // called again.
    m_compact = true;
    m_indent = " ";
    for (auto& child : m_children)
        child->SetExportFlags();
}

bool XmlElement::IsMultiLine() const
{
    // A single text stays on the line of its tags, as in <a>5</a>. A child, comment, CDATA section
    // or second text gives each item its own line.
    return !m_compact && (!m_children.empty() || !m_comments.empty() || !m_cdata.empty() || m_texts.size() >= 2);
}

void XmlElement::AppendIndent(QByteArray& out, int count) const
{
    for (int i = 0; i < count; ++i)
        out += m_indent;
}

int XmlElement::Export(QByteArray* out, int depth) const
{
    QByteArray scratch;
    // Without an out buffer the text is still built, because its length is the return value.
    QByteArray& text = out ? *out : scratch;
    const qsizetype start = text.size();
    if (!m_compact)
        AppendIndent(text, depth);
    text += '<' + m_name;
    for (const auto& attribute : m_attributes)
        text += ' ' + attribute->name + "=\"" + attribute->value + '"';

    if (m_children.empty() && m_texts.empty() && m_comments.empty() && m_cdata.empty()) {
        // This line break is written in the compact layout too.
        text += " />\r\n";
    } else {
        const bool multiLine = IsMultiLine();
        text += '>';
        if (multiLine)
            text += "\r\n";

        // These three counters only move forward, so each item is written once although the lambda
        // runs before each child and again at the end.
        size_t comment = 0, textItem = 0, cdata = 0;
        // An item added after one child has position 1 and is written just before child 1. At the
        // same position comments come first, then texts, then CDATA sections, whatever order they
        // were added in.
        auto writeItemsUpTo = [&](int position) {
            for (; comment < m_comments.size() && m_comments[comment].position <= position; ++comment) {
                if (!m_compact)
                    AppendIndent(text, depth + 1);
                text += "<!--" + m_comments[comment].text + "-->";
                if (!m_compact)
                    text += "\r\n";
            }
            for (; textItem < m_texts.size() && m_texts[textItem].position <= position; ++textItem) {
                if (multiLine)
                    AppendIndent(text, depth + 1);
                text += m_texts[textItem].text;
                if (multiLine)
                    text += "\r\n";
            }
            for (; cdata < m_cdata.size() && m_cdata[cdata].position <= position; ++cdata) {
                if (!m_compact)
                    AppendIndent(text, depth + 1);
                text += "<![CDATA[" + m_cdata[cdata].text + "]]>";
                if (!m_compact)
                    text += "\r\n";
            }
        };
        for (size_t k = 0; k < m_children.size(); ++k) {
            writeItemsUpTo(int(k));
            m_children[k]->Export(&text, depth + 1);
        }
        // Writes what follows the last child; for an element without children it writes all the
        // contents.
        writeItemsUpTo(INT_MAX);

        if (multiLine)
            AppendIndent(text, depth);
        text += "</" + m_name + '>';
        if (!m_compact)
            text += "\r\n";
    }
    return int(text.size() - start);
}
