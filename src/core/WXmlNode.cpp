/*
 * Turns markup text, or the bytes of a file, into a tree of nodes and gives access to it.
 * ParseFile decodes the bytes and passes the text to ParseString, which runs a Parser and converts
 * an error's offset to a line and column. In the Parser, readContent and readTag call each other
 * for each level of nesting; both take tokens from next() and share one read position. The
 * accessors at the end answer with an empty value for an empty node.
 */
#include "core/WXmlNode.h"

#include "platform/TextConversion.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

// A node owns its children, while the link to its parent is weak, so the two do not keep each
// other alive. Children, texts and clear sections lie in separate lists; `order` records how they
// followed one another in the source.
struct WXmlNode::Node {
    struct Attribute {
        QString name;
        // Empty when the attribute had no equals sign; an attribute set to "" holds an empty
        // string instead.
        std::optional<QString> value;
    };
    // The values share an int with the index, so they must stay below 4.
    enum OrderKind { ChildItem = 0, TextItem = 2, ClearItem = 3 };

    QString name;
    bool declaration = false;
    std::weak_ptr<Node> parent;
    std::vector<std::shared_ptr<Node>> children;
    std::vector<QString> texts;
    std::vector<ClearSection> clears;
    std::vector<Attribute> attributes;
    std::vector<int> order; // kind in the low 2 bits, index in the rest

    // Call it after the item is stored, with its index: the third text (index 2) becomes 2 * 4 + 2
    // = 10.
    void appendOrder(OrderKind kind, size_t index) { order.push_back(int(index << 2) | kind); }
};

namespace {

using Node = WXmlNode::Node;

// Only these four count as blank; a no-break space is kept as text.
bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

QString trimmed(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

// Decodes the five named entities and numeric references. False on any other
// ampersand, a wrong digit or a reference without its semicolon.
bool decodeEntities(QStringView in, QString& out, qsizetype* failedAt = nullptr)
{
    static const struct {
        const char16_t* name;
        char16_t ch;
    } named[] = {
        {u"&amp;", u'&'},
        {u"&lt;", u'<'},
        {u"&gt;", u'>'},
        {u"&quot;", u'"'},
        {u"&apos;", u'\''},
    };
    qsizetype i = 0;
    const auto fail = [&](qsizetype at) {
        if (failedAt)
            *failedAt = at;
        return false;
    };
    out.clear();
    out.reserve(in.size());
    for (i = 0; i < in.size();) {
        if (in[i] != u'&') {
            out += in[i++];
            continue;
        }
        bool matched = false;
        for (const auto& entity : named) {
            const QStringView name(entity.name);
            // Case is ignored, so an entity name in capitals is accepted too.
            if (in.mid(i).startsWith(name, Qt::CaseInsensitive)) {
                out += QChar(entity.ch);
                i += name.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // The position reported is that of the ampersand, for every kind of failure below as well.
        if (i + 1 >= in.size() || in[i + 1] != u'#')
            return fail(i);
        qsizetype j = i + 2;
        int base = 10;
        if (j < in.size() && (in[j] == u'x' || in[j] == u'X')) {
            base = 16;
            ++j;
        }
        char32_t code = 0;
        for (;; ++j) {
            if (j >= in.size())
                return fail(i);
            if (in[j] == u';')
                break;
            // isDigit() also accepts the digits of other scripts, for which subtracting '0' would
            // give nonsense; hence the limit of 128.
            const int digit = QChar(in[j]).isDigit() && in[j].unicode() < 128 ? in[j].unicode() - u'0'
                : base == 16 && in[j].toLower() >= u'a' && in[j].toLower() <= u'f'
                ? in[j].toLower().unicode() - u'a' + 10
                : -1;
            if (digit < 0 || digit >= base)
                return fail(i);
            code = code * base + digit;
            // Tested after each digit, so a long reference is refused before `code` can overflow:
            // the largest value reached is 0x10FFFF * 16 + 15, which fits 32 bits.
            if (code > 0x10FFFF)
                return fail(i);
        }
        out += QString::fromUcs4(&code, 1);
        if (code == 0)
            out += QChar(0);
        i = j + 1;
    }
    return true;
}

// Far deeper than any language file goes.
constexpr int deepestNesting = 256;

// Reads one text once: the position and the error are not reset between calls. Errors travel as an
// Outcome through the recursion, with their code and place kept in members.
class Parser {
public:
    explicit Parser(const QString& text) : text_(text) { }

    std::shared_ptr<Node> parse(int& error, qsizetype& errorPos)
    {
        auto document = std::make_shared<Node>();
        readContent(document, 0);
        error = error_;
        errorPos = errorPos_;
        return document;
    }

private:
    enum Kind { End, Clear, Quoted, Plain, ShortClose, EndOpen, DeclOpen, TagOpen, Equals, Close };
    struct Token {
        Kind kind = End;
        qsizetype start = 0; // where the token begins
        // A view into the source text, so whatever a node keeps of it must be copied out.
        QStringView value; // text of plain and quoted tokens
        int clearKind = 0;
    };
    // What ended the reading of an element.
    enum Outcome { Ended, Fatal, OuterEndTag, EndOfText };

    static constexpr struct {
        const char16_t* open;
        const char16_t* close;
    } clearKinds[] = {
        {u"<![CDATA[", u"]]>"},
        {u"<!DOCTYPE", u">"},
        {u"<!--", u"-->"},
        {u"<PRE>", u"</PRE>"},
    };
    static constexpr int commentKind = 2;

    QStringView rest() const { return QStringView(text_).mid(pos_); }
    bool at(QStringView s) const { return rest().startsWith(s); }

    Token next()
    {
        // Blanks before a token are dropped here. Text does not lose them, because storeText cuts
        // it from the source and not from the tokens.
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
        Token t;
        t.start = pos_;
        if (pos_ >= text_.size())
            return t;
        // These come before the tests for a single "<", which would otherwise take the start of a
        // comment for a tag. The comparison minds case, so a lower-case pre is an ordinary
        // element.
        for (int k = 0; k < 4; ++k) {
            if (at(QStringView(clearKinds[k].open))) {
                t.kind = Clear;
                t.clearKind = k;
                return t; // the caller reads to the close tag
            }
        }
        const QChar c = text_[pos_];
        if (c == u'"' || c == u'\'') {
            qsizetype j = pos_ + 1;
            // A quote may be a mere apostrophe in running text. The search therefore gives up at
            // "<", and without a partner the quote becomes the first character of a plain token:
            // in "'tis" before a tag, the tag is still seen.
            while (j < text_.size() && text_[j] != c && text_[j] != u'<')
                ++j;
            if (j < text_.size() && text_[j] == c) {
                t.kind = Quoted;
                t.value = QStringView(text_).mid(pos_ + 1, j - pos_ - 1);
                pos_ = j + 1;
                return t;
            }
            return plain(t);
        }
        if (at(u"/>")) {
            pos_ += 2;
            t.kind = ShortClose;
            return t;
        }
        if (at(u"</")) {
            pos_ += 2;
            t.kind = EndOpen;
            return t;
        }
        if (at(u"<?")) {
            pos_ += 2;
            t.kind = DeclOpen;
            return t;
        }
        if (c == u'<') {
            ++pos_;
            t.kind = TagOpen;
            return t;
        }
        if (c == u'=') {
            ++pos_;
            t.kind = Equals;
            return t;
        }
        if (c == u'>') {
            ++pos_;
            t.kind = Close;
            return t;
        }
        return plain(t);
    }

    Token plain(Token t)
    {
        qsizetype j = pos_ + 1; // the first character belongs to the text whatever it is
        while (j < text_.size()) {
            const QChar c = text_[j];
            // A slash ends the token only when ">" follows, so an unquoted value such as a/b stays
            // whole.
            if (isSpace(c) || c == u'<' || c == u'=' || c == u'>'
                || (c == u'/' && j + 1 < text_.size() && text_[j + 1] == u'>'))
                break;
            ++j;
        }
        t.kind = Plain;
        t.value = QStringView(text_).mid(pos_, j - pos_);
        pos_ = j;
        if (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
        return t;
    }

    Outcome fail(int error, qsizetype at)
    {
        // A later error replaces an earlier one, so a fatal error takes the place of an unclosed
        // element noted before it.
        error_ = error;
        errorPos_ = at;
        return Fatal;
    }

    // Stores the text between the last tag or clear section and `end`.
    bool storeText(Node* node, qsizetype end)
    {
        // The source is cut as it stands, so blanks, quotes and equals signs inside the text
        // survive. Only the ends are trimmed, and a stretch of blanks between two tags stores
        // nothing.
        const QStringView region = QStringView(text_).mid(contentStart_, end - contentStart_);
        const QString raw = trimmed(region);
        if (raw.isEmpty())
            return true;
        QString decoded;
        qsizetype failedAt = 0;
        if (!decodeEntities(raw, decoded, &failedAt)) {
            // The failure was counted from the trimmed text, so the leading blanks are added back:
            // content starting at 10, with two blanks and the bad ampersand 3 further on, gives
            // 15.
            qsizetype leading = 0;
            while (leading < region.size() && isSpace(region[leading]))
                ++leading;
            fail(WXmlNode::UnknownEntity, contentStart_ + leading + failedAt);
            return false;
        }
        // A comment that directly follows a text joins that text with this one.
        const size_t n = node->order.size();
        // The comment is dropped and the later text appended: "ab", a comment and "cd" leave the
        // single text "abcd". A comment with no text after it stays in the list, since blank text
        // has returned above.
        if (n >= 2 && (node->order[n - 1] & 3) == Node::ClearItem && (node->order[n - 2] & 3) == Node::TextItem) {
            const size_t clear = size_t(node->order[n - 1] >> 2);
            if (node->clears[clear].openTag == QStringView(clearKinds[commentKind].open)
                && clear == node->clears.size() - 1) {
                node->clears.pop_back();
                node->order.pop_back();
                node->texts[size_t(node->order.back() >> 2)] += decoded;
                return true;
            }
        }
        node->texts.push_back(decoded);
        node->appendOrder(Node::TextItem, node->texts.size() - 1);
        return true;
    }

    bool readClear(Node* node, const Token& t)
    {
        const QStringView open(clearKinds[t.clearKind].open);
        QStringView close(clearKinds[t.clearKind].close);
        const qsizetype from = t.start + open.size();
        // A "<" that comes before any ">" shows that declarations stand inside the DOCTYPE. Ending
        // at the first ">" would cut it off in the middle of them.
        if (t.clearKind == 1) { // DOCTYPE with an internal subset ends at "]>"
            const qsizetype lt = text_.indexOf(u'<', from), gt = text_.indexOf(u'>', from);
            if (lt >= 0 && (gt < 0 || lt < gt))
                close = u"]>";
        }
        const qsizetype end = text_.indexOf(close, from);
        if (end < 0) {
            fail(WXmlNode::UnclosedClearSection, t.start);
            return false;
        }
        // The content is kept as written, neither trimmed nor decoded.
        node->clears.push_back({text_.mid(from, end - from), open.toString(), close.toString()});
        node->appendOrder(Node::ClearItem, node->clears.size() - 1);
        pos_ = end + close.size();
        contentStart_ = pos_;
        return true;
    }

    // Reads the content of `node` up to its end tag (or the end of the text).
    Outcome readContent(const std::shared_ptr<Node>& node, int depth)
    {
        contentStart_ = pos_;
        for (;;) {
            const Token t = next();
            switch (t.kind) {
            case Plain:
            case Quoted:
            case Equals:
            case Close:
            case ShortClose:
                continue; // part of the text
            case Clear:
                // The text before the section must be stored first, because readClear moves
                // contentStart_ past it.
                if (!storeText(node.get(), t.start) || !readClear(node.get(), t))
                    return Fatal;
                continue;
            case TagOpen:
            case DeclOpen: {
                if (!storeText(node.get(), t.start))
                    return Fatal;
                const Token name = next();
                if (name.kind != Plain)
                    return fail(WXmlNode::MissingTagName, t.start);
                // Each level of elements adds calls to the stack, so the depth is bounded. The
                // document is depth 0: 256 elements may nest, and the next one inside them is
                // refused.
                if (depth >= deepestNesting)
                    return fail(WXmlNode::NestedTooDeep, t.start);
                auto child = std::make_shared<Node>();
                child->name = name.value.toString();
                child->declaration = t.kind == DeclOpen;
                child->parent = node;
                // The child joins the tree before its tag is read, so one cut off by the end of
                // the text is still there with the attributes read so far.
                node->children.push_back(child);
                node->appendOrder(Node::ChildItem, node->children.size() - 1);
                const Outcome outcome = readTag(child, depth + 1);
                // Reading the child moved the mark; the text of this node goes on after the
                // child's end.
                contentStart_ = pos_;
                if (outcome == Fatal || outcome == EndOfText)
                    return outcome;
                // An end tag that did not fit the child is tried against this node, then passed
                // outwards. If b stands open inside a and the end tag of a comes, b gives up with
                // OuterEndTag, and here a matches and ends, with b kept as its child.
                if (outcome == OuterEndTag) {
                    if (depth == 0)
                        return fail(WXmlNode::UnmatchedEndTag, pendingEndTagAt_);
                    if (pendingEndTag_.compare(node->name, Qt::CaseInsensitive) == 0) {
                        pendingEndTag_.clear();
                        return Ended;
                    }
                    return OuterEndTag;
                }
                continue;
            }
            case EndOpen: {
                if (!storeText(node.get(), t.start))
                    return Fatal;
                const Token name = next();
                if (name.kind != Plain || next().kind != Close)
                    return fail(WXmlNode::BadEndTag, t.start);
                if (depth > 0 && name.value.compare(node->name, Qt::CaseInsensitive) == 0)
                    return Ended;
                // At the top there is no element to end, so this is fatal, unlike the mismatch
                // below it, which may still fit an outer element.
                if (depth == 0)
                    return fail(WXmlNode::UnmatchedEndTag, t.start);
                error_ = WXmlNode::UnclosedElement; // the tree stays
                errorPos_ = t.start;
                pendingEndTag_ = name.value.toString();
                pendingEndTagAt_ = t.start;
                return OuterEndTag;
            }
            case End:
                if (!storeText(node.get(), t.start))
                    return Fatal;
                // A declaration at the top level is meant to last to the end of the text, so
                // reaching it there is no error.
                if (depth > 0 && !node->declaration) {
                    error_ = WXmlNode::UnclosedElement;
                    errorPos_ = t.start;
                }
                return EndOfText;
            }
        }
    }

    // Reads the attributes of a tag whose name was just read, then its content.
    Outcome readTag(const std::shared_ptr<Node>& node, int depth)
    {
        for (;;) {
            Token t = next();
            if (t.kind == Plain) {
                QString name = t.value.toString();
                // Only the next token tells whether a value follows. When it is no equals sign,
                // the position returns here and the token is read again as the next attribute or
                // the end of the tag.
                const qsizetype afterName = pos_;
                Token following = next();
                std::optional<QString> value;
                if (following.kind == Equals) {
                    const Token v = next();
                    if (v.kind != Plain && v.kind != Quoted)
                        return fail(WXmlNode::MisplacedToken, v.start);
                    QString decoded;
                    if (!decodeEntities(v.value, decoded))
                        return fail(WXmlNode::UnknownEntity, v.start);
                    value = decoded;
                } else {
                    pos_ = afterName; // the token belongs to the next round
                }
                if (node->declaration) {
                    // The "?" that closes a declaration is no token of its own and clings to a
                    // plain one. Looking ahead for ">" finds it: an unquoted yes? becomes yes, and
                    // a "?" after a quoted value arrives as a name, is emptied and skipped.
                    const Token peek = next();
                    pos_ = peek.start;
                    if (peek.kind == Close) {
                        if (value && value->endsWith(u'?'))
                            value->chop(1);
                        else if (!value && name.endsWith(u'?'))
                            name.chop(1);
                    }
                    if (name.isEmpty() && !value)
                        continue; // the closing "?" alone
                }
                node->attributes.push_back({name, value});
                continue;
            }
            if (t.kind == ShortClose)
                return Ended;
            if (t.kind == Close) {
                // A nested declaration closes with its tag; one at the top
                // level stays open and takes the rest of the text.
                if (node->declaration && depth > 1)
                    return Ended;
                return readContent(node, depth);
            }
            // A tag cut off by the end of the text counts as an unclosed element, for which
            // ParseString keeps the tree; a misplaced token loses it.
            return fail(t.kind == End ? WXmlNode::UnclosedElement : WXmlNode::MisplacedToken, t.start);
        }
    }

private:
    // A reference, so the text must outlive the Parser.
    const QString& text_;
    qsizetype pos_ = 0;
    // Where text not yet stored begins; it must move on whenever a tag or a clear section has been
    // passed.
    qsizetype contentStart_ = 0;
    int error_ = WXmlNode::NoError;
    qsizetype errorPos_ = 0;
    // The end tag on its way outwards while readContent returns OuterEndTag, with its place for
    // the error message.
    QString pendingEndTag_;
    qsizetype pendingEndTagAt_ = 0;
};

void locate(const QString& text, qsizetype pos, WXmlNode::ParseResult& result)
{
    pos = std::min(pos, text.size());
    const QStringView before = QStringView(text).left(pos);
    result.line = 1 + int(before.count(u'\n'));
    const qsizetype lastLf = before.lastIndexOf(u'\n');
    result.column = 1 + int(pos - (lastLf + 1));
}

} // namespace

WXmlNode WXmlNode::ParseString(const QString& text, ParseResult& result)
{
    result = {};
    if (text.isNull()) {
        result.error = NoText;
        return {};
    }
    // The document node is read as an element starting outside any tag.
    Parser parser(text);
    int error = NoError;
    qsizetype errorPos = 0;
    const auto document = parser.parse(error, errorPos);
    // Text or comments alone are reported as an error too, yet the document node that holds them
    // is returned.
    if (error == NoError && document->children.empty()) {
        error = NoElement;
        errorPos = text.size();
    }
    result.error = error;
    if (error != NoError)
        locate(text, errorPos, result);
    // After these two errors the caller still gets a tree, so a node that is not empty does not
    // mean that the text was faultless.
    if (error != NoError && error != UnclosedElement && error != NoElement)
        return {};
    // A single top node with nothing beside it is returned itself; otherwise the nameless document
    // node holds them all. After an XML declaration at the start, that declaration is the top node
    // and the elements are its children.
    if (document->children.size() == 1 && document->texts.empty() && document->clears.empty()
        && document->attributes.empty()) {
        // The copy of the pointer keeps the node alive when the document's list is cleared.
        auto top = document->children.front();
        document->children.clear();
        top->parent.reset();
        return WXmlNode(top);
    }
    return WXmlNode(document);
}

namespace {

// The encoding named by the XML declaration at the start of the bytes.
bool declaresUtf8(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return false;
    // The search ends with the declaration, so the word encoding further down in the file has no
    // effect.
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return false;
    static const QRegularExpression encoding(
        QStringLiteral("encoding\\s*=\\s*[\"']\\s*utf-?8\\s*[\"']"), QRegularExpression::CaseInsensitiveOption);
    return encoding.match(QString::fromLatin1(bytes.first(end))).hasMatch();
}

} // namespace

// The order of the tests matters: a byte order mark decides first, then a declaration, then the
// look of the bytes, and the ANSI code page is the last resort. Bytes that fail as UTF-8 give no
// text at all, not a damaged one.
std::optional<QString> WXmlNode::DecodeFileBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    // The mark itself is left out, and so is an odd byte at the end, which the division drops.
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 2), (size - 2) / 2);
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(bytes.mid(3));
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    // Without a mark, a declaration that names UTF-8 is taken at its word:
    // read in the ANSI code page, every Hebrew letter would turn to mojibake.
    if (declaresUtf8(bytes)) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    // Without a mark: UTF-16 little-endian shows itself by the zero high
    // bytes of its ASCII characters (markup is mostly ASCII).
    if (size >= 2 && size % 2 == 0) {
        qsizetype zeroHigh = 0, zeroLow = 0;
        for (qsizetype i = 0; i + 1 < size; i += 2) {
            zeroLow += data[i] == 0;
            zeroHigh += data[i + 1] == 0;
        }
        const qsizetype units = size / 2;
        // More than half of the units must have a zero high byte and fewer than a tenth a zero low
        // byte: of 100 units, at least 51 and at most 9.
        if (zeroHigh * 2 > units && zeroLow * 10 < units)
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(data), units);
    }
    return FromAnsi(bytes);
}

WXmlNode WXmlNode::ParseFile(const QString& path, ParseResult& result)
{
    // Each step that can fail sets its own error and returns an empty node; line and column are
    // filled in only for errors found by the parser.
    result = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = CannotOpenFile;
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        result.error = EmptyFile;
        return {};
    }
    const std::optional<QString> text = DecodeFileBytes(bytes);
    if (!text) {
        result.error = CannotConvert;
        return {};
    }
    return ParseString(*text, result);
}

QString WXmlNode::name() const { return node_ ? node_->name : QString(); }
bool WXmlNode::isDeclaration() const { return node_ && node_->declaration; }
// The link is weak: a top node has no parent, and a parent that nothing holds any more gives an
// empty node too.
WXmlNode WXmlNode::parent() const { return node_ ? WXmlNode(node_->parent.lock()) : WXmlNode(); }
int WXmlNode::childCount() const { return node_ ? int(node_->children.size()) : 0; }
int WXmlNode::textCount() const { return node_ ? int(node_->texts.size()) : 0; }
int WXmlNode::clearSectionCount() const { return node_ ? int(node_->clears.size()) : 0; }
int WXmlNode::attributeCount() const { return node_ ? int(node_->attributes.size()) : 0; }

WXmlNode WXmlNode::child(int index) const
{
    if (!node_ || index < 0 || size_t(index) >= node_->children.size())
        return {};
    return WXmlNode(node_->children[size_t(index)]);
}

QString WXmlNode::text(int index) const
{
    // The index counts texts alone, whatever children or sections stand between them.
    if (!node_ || index < 0 || size_t(index) >= node_->texts.size())
        return {};
    return node_->texts[size_t(index)];
}

QString WXmlNode::firstText() const { return text(0); }

WXmlNode::ClearSection WXmlNode::clearSection(int index) const
{
    if (!node_ || index < 0 || size_t(index) >= node_->clears.size())
        return {};
    return node_->clears[size_t(index)];
}

std::optional<QString> WXmlNode::attribute(const QString& name) const
{
    if (!node_)
        return std::nullopt;
    // Case is ignored, and of two attributes with the same name the first one answers. An
    // attribute without a value gives the same empty result as one that is absent.
    for (const auto& attribute : node_->attributes)
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return attribute.value;
    return std::nullopt;
}
