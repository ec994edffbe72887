/*
 * Builds the element tree in one forward pass over the characters. Plain and decoded characters
 * gather in a pending text, which is flushed into the current group before a tag is added or a
 * group opens or closes, so the tree keeps the order of the source. Opening a group saves the code
 * page and the Unicode skip count, and closing it restores them. Tags pass through the font
 * tracking on their way, since the font decides how later byte escapes decode. Malformed input
 * leaves by exception, and each read starts from a full reset.
 */
#include "rtf/RtfReader.h"

#include "rtf/RtfException.h"
#include "rtf/RtfFont.h"

namespace RtfConversionTools {

namespace {

// Only ASCII letters form control words; QChar's own test would let other letters run into the
// name.
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::unique_ptr<RtfGroup> RtfReader::Read(QStringView text)
{
    // An empty text that is not null passes here and fails below for want of a group.
    if (text.isNull())
        throw RtfException("argument [rtfTextSource] is NULL!");
    reset(text);
    while (!atEnd()) {
        const char16_t c = text_[position_].unicode();
        switch (c) {
        case u'\t':
            ++position_;
            // A raw tab character gives the same element as the control word \tab.
            handleTag(QStringLiteral("tab"), QString());
            break;
        case u'\r':
        case u'\n':
            ++position_;
            break;
        case u'{':
            ++position_;
            openGroup();
            break;
        case u'}':
            ++position_;
            closeGroup();
            break;
        case u'\\':
            readEscape();
            break;
        default:
            pendingText_.append(QChar(c));
            ++position_;
            break;
        }
        // Whatever follows the root group stays unread in this mode. Otherwise reading goes on,
        // and a second root group is refused when it closes.
        if (stopAfterRootGroup && nestingLevel_ == 0 && closedAnyGroup_)
            break;
    }
    if (nestingLevel_ > 0)
        throw RtfException("improper nesting of braces: too few");
    if (!closedAnyGroup_)
        throw RtfException("no rtf content");
    // Characters left over after the root group closed make this throw, as no group can take them.
    flushText();
    if (!groupStack_.empty())
        throw RtfException("RtfParser Error: invalid state: unclosed groups");
    return std::move(root_);
}

void RtfReader::reset(QStringView text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    // The text is a view, so the caller's string must live until Read returns.
    text_ = zero < 0 ? text : text.left(zero);
    position_ = 0;
    groupStack_.clear();
    currentGroup_ = nullptr;
    openRoot_.reset();
    root_.reset();
    pendingText_.clear();
    nestingLevel_ = 0;
    unicodeSkipCount_ = 1;
    skipCountStack_.clear();
    codePage_ = 1252;
    codePageStack_.clear();
    tagCount_ = 0;
    groupStartCount_ = 0;
    fontTableLevel_ = -1;
    fontTableFontId_.clear();
    themeFont_ = false;
    fontCodePages_.clear();
    closedAnyGroup_ = false;
}

char16_t RtfReader::peek(qsizetype offset) const
{
    const qsizetype at = position_ + offset;
    // Zero can stand for the end because the text was cut at its first zero character.
    return at < text_.size() ? text_[at].unicode() : u'\0';
}

void RtfReader::failAtEnd() const { throw RtfException("unexpected end of file while examining next character"); }

void RtfReader::openGroup()
{
    // Text before the brace belongs to the outer group, so it goes out before the current group
    // changes.
    flushText();
    if (nestingLevel_ >= kMaxNestingLevel)
        throw RtfException("improper nesting of braces: too deep");
    auto group = std::make_unique<RtfGroup>();
    RtfGroup* opened = group.get();
    if (currentGroup_) {
        groupStack_.push_back(currentGroup_);
        currentGroup_->contents().Add(std::move(group));
    } else {
        // The root waits here until its brace closes. Inner groups are owned by their parent at
        // once, and the stack holds plain pointers to them.
        openRoot_ = std::move(group);
    }
    currentGroup_ = opened;
    skipCountStack_.push_back(unicodeSkipCount_);
    codePageStack_.push_back(codePage_);
    // Remembers the number of the next tag, by which trackFontTable knows the first tag of a
    // group.
    groupStartCount_ = tagCount_;
    ++nestingLevel_;
}

void RtfReader::closeGroup()
{
    flushText();
    if (nestingLevel_ < 1)
        throw RtfException("improper nesting of braces: too many");
    unicodeSkipCount_ = skipCountStack_.back();
    skipCountStack_.pop_back();
    // Tested before the level drops: the level was recorded inside the font table's group, so it
    // matches only when that group closes.
    if (nestingLevel_ == fontTableLevel_) {
        fontTableLevel_ = -1;
        fontTableFontId_.clear();
        themeFont_ = false;
    }
    codePage_ = codePageStack_.back();
    codePageStack_.pop_back();
    --nestingLevel_;
    if (!groupStack_.empty()) {
        currentGroup_ = groupStack_.back();
        groupStack_.pop_back();
    } else {
        // No outer group is left on the stack, so the one closing is a root, and there may be only
        // one.
        if (root_)
            throw RtfException("invalid state: multiple root level groups");
        root_ = std::move(openRoot_);
        currentGroup_ = nullptr;
    }
    closedAnyGroup_ = true;
}

void RtfReader::readEscape()
{
    ++position_; // the backslash
    if (atEnd())
        failAtEnd();
    const char16_t c = text_[position_].unicode();
    switch (c) {
    case u'\r':
    case u'\n':
        ++position_;
        handleTag(QStringLiteral("par"), QString());
        break;
    case u'\'':
        // Steps back because readHexEscapes expects to start on the backslash.
        --position_;
        readHexEscapes();
        break;
    case u'*':
    case u'-':
    case u':':
    case u'_':
    case u'|':
    case u'~':
        ++position_;
        handleTag(QString(QChar(c)), QString());
        break;
    case u'\\':
    case u'{':
    case u'}':
        ++position_;
        pendingText_.append(QChar(c));
        break;
    default:
        readControlWord();
        break;
    }
}

// Splits a word such as \fs24 into the name "fs" and the value "24". The one space that ends a
// word belongs to it and is dropped; a second space is text.
void RtfReader::readControlWord()
{
    const qsizetype nameStart = position_;
    while (!atEnd() && isAsciiLetter(text_[position_].unicode()))
        ++position_;
    const qsizetype nameEnd = position_;
    if (!atEnd() && text_[position_] == u'-')
        ++position_;
    while (!atEnd() && isDigit(text_[position_].unicode()))
        ++position_;
    // A word cannot be the last thing in the text, since a closing brace has to follow.
    if (atEnd())
        failAtEnd();
    const QString name = text_.mid(nameStart, nameEnd - nameStart).toString();
    const QString valueText = text_.mid(nameEnd, position_ - nameEnd).toString();
    consumedByTag_ = false;
    handleTag(name, valueText);
    if (!consumedByTag_ && !atEnd() && text_[position_] == u' ')
        ++position_;
}

// Collects adjacent escapes before decoding, because in a double-byte code page two of them make
// one character. For \'e4 the byte is 14 * 16 + 4 = 228.
void RtfReader::readHexEscapes()
{
    QByteArray bytes;
    do {
        position_ += 2; // the backslash and the quote
        const int high = atEnd() ? -1 : hexDigit(peek());
        const int low = position_ + 1 < text_.size() ? hexDigit(peek(1)) : -1;
        if (high < 0 || low < 0)
            throw RtfException("invalid hex digit after");
        bytes.append(char(high * 16 + low));
        position_ += 2;
    } while (peek() == u'\\' && peek(1) == u'\'');
    pendingText_.append(decoder_.Decode(codePage_, bytes));
}

// Code page 42 is replaced by 1252 wherever it comes from, the document's own tag or a font.
void RtfReader::setCodePage(int codePage) { codePage_ = codePage == 42 ? 1252 : codePage; }

void RtfReader::handleTag(const QString& name, const QString& valueText)
{
    if (nestingLevel_ == 0)
        throw RtfException("a tag cannot appear on root level, must be child of a group");
    auto tag = std::make_unique<RtfTag>(name, valueText);

    // Character set words count only among the first four tags of the document, as in
    // \rtf1\ansi\ansicpg1251, where they are tags 1 and 2.
    if (tagCount_ < 4) {
        if (name == u"ansi")
            setCodePage(1252);
        else if (name == u"mac")
            setCodePage(10000);
        else if (name == u"pc")
            setCodePage(437);
        else if (name == u"pca")
            setCodePage(850);
        else if (name == u"ansicpg")
            setCodePage(tag->value());
    }
    trackFontTable(*tag);

    if (name == u"u") {
        // Values above 32767 are written as negative numbers: -4051 masked gives 0xF02D. The two
        // halves of a surrogate pair come as two tags and meet in the pending text, as nothing is
        // flushed between them.
        pendingText_.append(QChar(char16_t(tag->value() & 0xFFFF)));
        skipUnicodeFallback();
    } else if (name == u"uc") {
        if (tag->value() < 0 || tag->value() > 10)
            throw RtfException("invalid unicode skip count");
        unicodeSkipCount_ = tag->value();
    } else {
        flushText();
        if (!currentGroup_)
            throw RtfException("invalid state: no group available yet for adding a tag");
        currentGroup_->contents().Add(std::move(tag));
    }
    ++tagCount_;
}

// In {\fonttbl{\f0\fcharset204 ...}} the first tag marks the table, \f0 names the font and
// \fcharset stores its code page under that name. A later \f0 in the body then selects that code
// page.
void RtfReader::trackFontTable(const RtfTag& tag)
{
    const bool firstOfGroup = tagCount_ == groupStartCount_;
    if (firstOfGroup && IsThemeFontWord(tag.name()))
        themeFont_ = true;
    // A font number counts as a definition only as the first tag of its group, or after a theme
    // font word that was first.
    if (firstOfGroup || themeFont_) {
        if (tag.name() == u"f" && fontTableLevel_ > 0) {
            fontTableFontId_ = tag.fullName();
            themeFont_ = false;
        } else if (tag.name() == u"fonttbl") {
            fontTableLevel_ = nestingLevel_;
        }
    }
    if (tag.name() == u"fcharset" && !fontTableFontId_.isEmpty()) {
        const int codePage = CodePageOfCharset(tag.value());
        fontCodePages_.insert(fontTableFontId_, codePage);
        setCodePage(codePage);
    }
    if (tag.name() == u"f" && !fontCodePages_.isEmpty()) {
        const auto found = fontCodePages_.constFind(tag.fullName());
        // A font without a stored code page leaves the current one in force.
        if (found != fontCodePages_.constEnd())
            setCodePage(*found);
    }
}

void RtfReader::skipUnicodeFallback()
{
    int skipped = 0;
    while (skipped < unicodeSkipCount_) {
        if (atEnd())
            failAtEnd();
        const char16_t c = text_[position_].unicode();
        // A brace ends the fallback early; swallowing it would upset the nesting of groups.
        if (c == u'{' || c == u'}')
            break;
        consumedByTag_ = true;
        ++position_;
        if (c == u' ' || c == u'\r' || c == u'\n') {
            // Blanks before the first fallback character are free, later ones count as characters.
            if (skipped > 0)
                ++skipped;
            continue;
        }
        if (c == u'\\') {
            if (atEnd())
                failAtEnd();
            const char16_t escaped = text_[position_].unicode();
            ++position_;
            if (escaped == u'\'')
                position_ = std::min(position_ + 2, text_.size());
        }
        ++skipped;
    }
}

void RtfReader::flushText()
{
    // Without this test, tags in a row would leave empty text elements between them.
    if (pendingText_.isEmpty())
        return;
    if (nestingLevel_ == 0)
        throw RtfException("a text cannot appear on root level, must be child of a group: '{0}'");
    if (!currentGroup_)
        throw RtfException("invalid state: no group available yet for adding a text");
    currentGroup_->contents().Add(std::make_unique<RtfText>(pendingText_));
    pendingText_.clear();
}

} // namespace RtfConversionTools
