/*
 * Builds the document's tree in one pass over UTF-8 text. Parse takes the declaration, ReadContent
 * goes from one '<' to the next with a stack of open elements, and each closed element moves into
 * its parent or into m_topLevel, from which Parse makes the root. End tags are matched by order
 * alone; their names are not compared. Cursors point into the caller's text, which must stay alive
 * during the parse, while the tree keeps copies.
 */
#include "XmlParser.h"

#include "XmlDocument.h"

#include <algorithm>
#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isTagSeparator(char c) { return c == ' ' || c == '\t'; }

} // namespace

XmlParser::XmlParser(XmlDocument& document) : m_document(document) { }

void XmlParser::Parse(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);

    const qsizetype declarationEnd = text.indexOf("?>");
    if (declarationEnd >= 0) {
        m_document.Prolog().SetDeclaration(text.first(declarationEnd + 2).toByteArray());
        text = text.sliced(declarationEnd + 2);
    } else {
        m_document.Prolog().SetDeclaration(XmlHeader::DefaultDeclaration);
    }

    ReadContent(text.begin(), text.end());

    // A single top-level element is the root itself. Otherwise a new "root" takes them all:
    // "<a/><b/>" gives a root with two children, and an empty text gives an empty root.
    if (m_topLevel.size() == 1) {
        m_document.SetRoot(std::move(m_topLevel.front()));
    } else {
        auto root = std::make_unique<XmlElement>(QStringLiteral("root"));
        for (auto& element : m_topLevel)
            root->AddChild(std::move(element));
        m_document.SetRoot(std::move(root));
    }
    m_topLevel.clear();
}

void XmlParser::ReadContent(Cursor begin, Cursor end)
{
    // The elements opened and not closed yet, outermost first. Each joins its
    // parent when its end tag comes; whatever is still open when the text
    // ends (or breaks off) was never closed and is dropped. One pass: the
    // cost stays in step with the length of the text, however deep it nests.
    std::vector<std::unique_ptr<XmlElement>> open;
    int skipping = 0; // end tags still to pass to leave a too deeply nested part
    const auto current = [&open]() -> XmlElement* { return open.empty() ? nullptr : open.back().get(); };
    const auto closeCurrent = [&] {
        // The element leaves the stack before the parent is looked up; otherwise current() would
        // return the element itself.
        std::unique_ptr<XmlElement> element = std::move(open.back());
        open.pop_back();
        if (XmlElement* parent = current())
            parent->AddChild(std::move(element));
        else
            AddTopLevel(std::move(element));
    };

    Cursor pos = begin;
    while (pos < end) {
        const Cursor lt = static_cast<Cursor>(std::memchr(pos, '<', size_t(end - pos)));
        if (!skipping)
            AddText(pos, lt ? lt : end, current());
        if (!lt)
            break;

        // CDATA and comments are tested before the general "<!" case, which would end them at the
        // first '>' in their content.
        if (StartsWith(lt, end, "<![CDATA[")) {
            const Cursor close = Find(lt + 9, end, "]]>");
            if (!close)
                break;
            if (!skipping && current())
                current()->AddCData(QByteArray(lt + 9, close - (lt + 9)));
            pos = close + 3;
        } else if (StartsWith(lt, end, "<!--")) {
            const Cursor close = Find(lt + 4, end, "-->");
            if (!close)
                break;
            if (!skipping)
                AddComment(QByteArrayView(lt + 4, close - (lt + 4)), current());
            pos = close + 3;
        } else if (StartsWith(lt, end, "<?") || StartsWith(lt, end, "<!")) {
            // Processing instructions and document types: the program writes none.
            const Cursor close = StartsWith(lt, end, "<?") ? Find(lt + 2, end, "?>") : Find(lt + 2, end, ">");
            if (!close)
                break;
            pos = close + (lt[1] == '?' ? 2 : 1);
        } else {
            const Cursor gt = FindTagEnd(lt, end);
            if (!gt)
                break;
            pos = gt + 1;
            const bool endTag = lt[1] == '/';
            // FindTagEnd starts behind lt, so gt is at least lt + 1 and both reads stay inside the
            // tag.
            const bool selfClosing = !endTag && gt[-1] == '/';
            // Counts the end tags still due. A start tag met at MaxDepth sets 2, one for itself
            // and one for its enclosing element; its own end tag leaves 1, and the next one
            // reaches 0 and closes the enclosing element. A self-closing tag has no end tag, so it
            // sets 1.
            if (skipping) {
                if (endTag && --skipping == 0)
                    closeCurrent(); // the element whose rest was dropped
                else if (!endTag && !selfClosing)
                    ++skipping;
            } else if (endTag) {
                if (!open.empty())
                    closeCurrent(); // a stray end tag outside every element is passed over
            } else if (int(open.size()) >= MaxDepth) {
                // Dropped with the rest of its enclosing element.
                skipping = selfClosing ? 1 : 2;
            } else {
                open.push_back(ReadStartTag(lt, gt));
                if (selfClosing)
                    closeCurrent();
            }
        }
    }
}

std::unique_ptr<XmlElement> XmlParser::ReadStartTag(Cursor lt, Cursor gt) const
{
    Cursor pos = lt + 1;
    Cursor nameEnd = pos;
    // Stopping at '/' makes "<br/>" yield the name "br".
    while (nameEnd < gt && !isTagSeparator(*nameEnd) && *nameEnd != '"' && *nameEnd != '/')
        ++nameEnd;
    auto element = XmlElement::FromWritten(QByteArray(pos, nameEnd - pos));

    pos = nameEnd;
    for (;;) {
        while (pos < gt && isTagSeparator(*pos))
            ++pos;
        if (pos >= gt || *pos == '/')
            break;
        // The name runs to the '=' and the value lies between the next two quotes. When one of
        // these is missing, reading ends and the attributes found so far are kept.
        const Cursor equals = static_cast<Cursor>(std::memchr(pos, '=', size_t(gt - pos)));
        if (!equals)
            break;
        const Cursor open = static_cast<Cursor>(std::memchr(equals, '"', size_t(gt - equals)));
        if (!open)
            break;
        const Cursor close = static_cast<Cursor>(std::memchr(open + 1, '"', size_t(gt - open - 1)));
        if (!close)
            break;
        // Name and value are already in escaped form; AddAttribute would escape them a second
        // time.
        element->AddWrittenAttribute(QByteArray(pos, equals - pos), QByteArray(open + 1, close - open - 1));
        pos = close + 1;
    }
    return element;
}

void XmlParser::AddText(Cursor begin, Cursor end, XmlElement* parent) const
{
    // Trimming keeps the line breaks and indents that Export puts around items from coming back as
    // text. Blanks at the ends of a real text go too.
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    if (parent && begin < end)
        parent->AddWrittenText(QByteArray(begin, end - begin));
}

void XmlParser::AddComment(QByteArrayView text, XmlElement* parent)
{
    // With no parent the stack is empty, so an empty m_topLevel means that no element has been
    // completed yet and the comment stands before the root.
    if (parent)
        parent->AddComment(text.toByteArray());
    else
        m_document.Prolog().AddComment(text.toByteArray(), m_topLevel.empty());
}

void XmlParser::AddTopLevel(std::unique_ptr<XmlElement> element) { m_topLevel.push_back(std::move(element)); }

// The '>' that ends the tag starting at lt, skipping double-quoted values.
XmlParser::Cursor XmlParser::FindTagEnd(Cursor lt, Cursor end)
{
    // In <a v="x>y"> the first '>' is inside quotes and the second ends the tag. A quote left open
    // gives null, and ReadContent stops there.
    bool quoted = false;
    for (Cursor pos = lt + 1; pos < end; ++pos) {
        if (*pos == '"')
            quoted = !quoted;
        else if (*pos == '>' && !quoted)
            return pos;
    }
    return nullptr;
}

XmlParser::Cursor XmlParser::Find(Cursor from, Cursor end, QByteArrayView what)
{
    if (from >= end)
        return nullptr;
    const qsizetype index = QByteArrayView(from, end - from).indexOf(what);
    return index < 0 ? nullptr : from + index;
}

bool XmlParser::StartsWith(Cursor at, Cursor end, QByteArrayView what)
{
    // The length is tested first, so memcmp does not read beyond the end of the text.
    return end - at >= what.size() && std::memcmp(at, what.data(), size_t(what.size())) == 0;
}
