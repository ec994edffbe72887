/*
 * Turns the element tree into visuals by visiting it in document order, steered by state_. The
 * first \rtf tag leads from Start to Header, where the font and colour tables are built, and the
 * first body content leads on to Body. There, tags change the format in force, and texts, breaks,
 * special characters and pictures are added to the document. Text waits in pendingText_ so that
 * runs in one format can be joined, and must be flushed before another visual is added. Errors are
 * thrown as RtfException and caught by the walkGroup of the enclosing group.
 */
#include "rtf/RtfInterpreter.h"

#include "rtf/RtfException.h"

namespace RtfConversionTools {

namespace {

// A bare \b or \b1 switches the flag on, \b0 switches it off.
bool flagOn(const RtfTag& tag) { return !tag.hasValue() || tag.value() != 0; }

// \up and \dn: the parameter, 6 for 0, -1 when there is none.
int offsetAmount(const RtfTag& tag) { return tag.value() == 0 ? 6 : tag.value(); }

// Names are compared whole, without the backslash. A word that is missing here and is no break
// word has no effect in the body.
const std::pair<const char16_t*, RtfSpecialCharKind> kSpecialChars[] = {
    {u"tab", RtfSpecialCharKind::Tab},
    {u"~", RtfSpecialCharKind::NonBreakingSpace},
    {u"emdash", RtfSpecialCharKind::EmDash},
    {u"endash", RtfSpecialCharKind::EnDash},
    {u"emspace", RtfSpecialCharKind::EmSpace},
    {u"enspace", RtfSpecialCharKind::EnSpace},
    {u"qmspace", RtfSpecialCharKind::QmSpace},
    {u"bullet", RtfSpecialCharKind::Bullet},
    {u"lquote", RtfSpecialCharKind::LeftSingleQuote},
    {u"rquote", RtfSpecialCharKind::RightSingleQuote},
    {u"ldblquote", RtfSpecialCharKind::LeftDoubleQuote},
    {u"rdblquote", RtfSpecialCharKind::RightDoubleQuote},
    {u"-", RtfSpecialCharKind::OptionalHyphen},
    {u"_", RtfSpecialCharKind::NonBreakingHyphen},
};

bool isSkippedBodyDestination(const QString& destination)
{
    static const QString skipped[] = {
        "header", "headerf", "headerl", "headerr", "footer", "footerf", "footerl", "footerr", "footnote", "stylesheet"};
    return std::find(std::begin(skipped), std::end(skipped), destination) != std::end(skipped);
}

} // namespace

void RtfInterpreter::ParseRtf(const QString& rtfText)
{
    // The old tree goes first, because an exception from Read would otherwise leave it in place as
    // if it belonged to the new text.
    root_.reset();
    root_ = reader_.Read(rtfText);
}

bool RtfInterpreter::IsSupportedDocument(const RtfGroup* rootGroup)
{
    // The checks build on one another: the first element is read once the group is known not to be
    // empty, and cast once it is known to be a tag. The exceptions serve as exits to the common
    // false below.
    try {
        if (!rootGroup)
            throw RtfException("argument [rtfDocument] is NULL!");
        const RtfElementCollection& contents = rootGroup->contents();
        if (contents.IsEmpty())
            throw RtfException("Document is empty!");
        if (contents[0].kind() != RtfElementKind::Tag)
            throw RtfException("Missing document start tag!");
        const auto& first = static_cast<const RtfTag&>(contents[0]);
        if (first.name() != u"rtf")
            throw RtfException("Invalid document start tag");
        if (!first.hasValue())
            throw RtfException("Missing rtf version!");
        if (first.value() != 1)
            throw RtfException("Unsupported rtf version!");
        return true;
    } catch (const RtfException&) {
        return false;
    }
}

std::unique_ptr<RtfInterpretedDocument> RtfInterpreter::Interpret(const RtfGroup& rootGroup)
{
    // Leftovers of an earlier run must go before the walk: pendingFormat_ would point into the
    // previous document, and a state of Finished would make tags and groups be ignored.
    state_ = RtfInterpreterState::Start;
    pictureSeen_ = false;
    pendingText_.clear();
    pendingFormat_ = nullptr;
    auto document = std::make_unique<RtfInterpretedDocument>();
    document_ = document.get();
    // The builders write straight into the new document's collections, so they must be pointed at
    // it before the walk reaches a table or property group.
    fontTableBuilder_.SetFonts(&document->fonts);
    colorTableBuilder_.SetColors(&document->colors);
    documentInfoBuilder_.SetDocumentInfo(&document->documentInfo);
    userPropertyBuilder_.SetUserProperties(&document->userProperties);
    try {
        walkGroup(rootGroup);
    } catch (const RtfException&) {
        // Only an unbalanced format stack can end up here; the document keeps what it has.
        document->incomplete = true;
    }
    state_ = RtfInterpreterState::Finished;
    // The last run of text has no following visual to flush it, so it is written here, while
    // document_ is still set.
    FlushPendingText();
    document_ = nullptr;
    return document;
}

void RtfInterpreter::walkGroup(const RtfGroup& group)
{
    // Remembered at entry because the state can change during the walk. The root group starts in
    // Start and usually ends in Body; testing the state again at the end would pop a format that
    // was never pushed.
    const bool pushed = state_ == RtfInterpreterState::Body;
    if (pushed)
        document_->PushTextFormat();
    // An error in a child ends the loop but not the method, so the pop below still matches the
    // push.
    for (const auto& child : group.contents()) {
        try {
            child->Accept(*this);
        } catch (const RtfException&) {
            document_->incomplete = true;
            break; // the rest of this group is abandoned, the enclosing one goes on
        }
    }
    if (pushed)
        document_->PopTextFormat();
}

void RtfInterpreter::VisitText(const RtfText& text)
{
    if (state_ == RtfInterpreterState::Start)
        throw RtfException("Invalid init text state!");
    // Text directly in the header, outside any table, starts the body. AddText then needs a
    // format, and raises if the default font is not in the font table.
    if (state_ == RtfInterpreterState::Header)
        state_ = RtfInterpreterState::Body;
    AddText(text.text());
}

void RtfInterpreter::VisitTag(const RtfTag& tag)
{
    // No tag marks the end of the header, so it is inferred: fonts are present, and either colours
    // are too or the tag is viewkind. The switch below then treats this same tag as a body tag, so
    // in {\rtf1{\fonttbl...}{\colortbl...}\qc the \qc already centres.
    if (state_ != RtfInterpreterState::Body && state_ != RtfInterpreterState::Finished
        && document_->fonts.Count() > 0) {
        if (!document_->colors.empty() || tag.name() == u"viewkind")
            state_ = RtfInterpreterState::Body;
    }
    switch (state_) {
    case RtfInterpreterState::Start:
        if (tag.name() != u"rtf")
            throw RtfException("Invalid init tag state!");
        // The version is stored unchecked; IsSupportedDocument is the place that tests it.
        document_->rtfVersion = tag.value();
        state_ = RtfInterpreterState::Header;
        break;
    case RtfInterpreterState::Header:
        // \deff2 gives the id "f2". The font is looked up when a format is first needed, so this
        // tag may come before the font table.
        if (tag.name() == u"deff")
            document_->defaultFontId = QStringLiteral("f") + QString::number(tag.value());
        break;
    case RtfInterpreterState::Body:
        interpretBodyTag(tag);
        break;
    case RtfInterpreterState::Finished:
        break;
    }
}

void RtfInterpreter::interpretBodyTag(const RtfTag& tag)
{
    // The first method that knows the word ends the search. A word that none of the three knows is
    // ignored without an error.
    if (interpretFormatTag(tag) || interpretDirectionTag(tag))
        return;
    interpretVisualTag(tag);
}

void RtfInterpreter::setFormat(const RtfTextFormat& format) { document_->SetCurrentTextFormat(format); }

const RtfColor& RtfInterpreter::colorAt(int index) const
{
    // A tag without a parameter has the value -1, so a bare \cf raises here just as an index past
    // the table does.
    if (index < 0 || index >= int(document_->colors.size()))
        throw RtfException("Undefined color!");
    return document_->colors[size_t(index)];
}

// Character and paragraph formatting: each derives the format in force.
bool RtfInterpreter::interpretFormatTag(const RtfTag& tag)
{
    const QString& word = tag.name();
    // A pointer to member lets the five on/off words share the one derivation below.
    bool RtfTextFormat::*flag = nullptr;
    if (word == u"b")
        flag = &RtfTextFormat::bold;
    else if (word == u"i")
        flag = &RtfTextFormat::italic;
    else if (word == u"ul")
        flag = &RtfTextFormat::underline;
    else if (word == u"strike")
        flag = &RtfTextFormat::strikeThrough;
    else if (word == u"v")
        flag = &RtfTextFormat::hidden;
    if (flag) {
        // Work on a copy: the kept formats are shared by earlier visuals and filed under their
        // hash, so changing one in place would restyle text already added and spoil the lookup.
        RtfTextFormat format = *document_->GetCurrentTextFormat();
        format.*flag = flagOn(tag);
        setFormat(format);
        return true;
    }

    // Words of no concern here leave before a format is requested, which could raise for want of a
    // default font.
    static const QString formatWords[] = {"plain", "pard", "sectd", "ulnone", "f", "fs", "sub", "nosupersub", "super",
        "dn", "up", "ql", "qc", "qr", "qj", "cb", "chcbpat", "highlight", "cf"};
    if (std::find(std::begin(formatWords), std::end(formatWords), word) == std::end(formatWords))
        return false;

    RtfTextFormat format = *document_->GetCurrentTextFormat();
    if (word == u"plain") {
        // The whole format is replaced, so the direction has to be set afterwards.
        format = format.DeriveNormal();
        format.direction = document_->documentDirection;
    } else if (word == u"pard") {
        format.alignment = RtfTextAlignment::Left;
        // \pard returns to the remembered paragraph direction, not to left-to-right; after \rtlpar
        // it stays right-to-left.
        format.direction = paragraphDirection_;
    } else if (word == u"sectd") {
        paragraphDirection_ = sectionDirection_;
        format.alignment = RtfTextAlignment::Left;
        format.direction = sectionDirection_;
    } else if (word == u"ulnone") {
        format.underline = false;
    } else if (word == u"f") {
        if (!document_->fonts.ContainsId(tag.fullName()))
            throw RtfException("Undefined font!");
        format.font = document_->fonts.FindById(tag.fullName());
        if (!format.font)
            throw RtfException("argument [rtfFont] is NULL!");
    } else if (word == u"fs") {
        // The range is 1 to 65535. \fs24 is stored as 24, in half-points as RTF counts them; \fs0
        // and a bare \fs, whose value is -1, raise.
        if (tag.value() < 1)
            throw RtfException("Invalid font size!");
        if (tag.value() > 65535)
            throw RtfException("argument [derivedFontSize] is out of range!");
        format.fontSize = tag.value();
    } else if (word == u"sub" || word == u"nosupersub") {
        format.verticalOffset = 0;
    } else if (word == u"super") {
        format.verticalOffset = 1;
    } else if (word == u"dn") {
        format.verticalOffset = -offsetAmount(tag);
    } else if (word == u"up") {
        format.verticalOffset = offsetAmount(tag);
    } else if (word == u"ql") {
        format.alignment = RtfTextAlignment::Left;
    } else if (word == u"qc") {
        format.alignment = RtfTextAlignment::Center;
    } else if (word == u"qr") {
        format.alignment = RtfTextAlignment::Right;
    } else if (word == u"qj") {
        format.alignment = RtfTextAlignment::Justify;
    } else if (word == u"cf") {
        format.foregroundColor = colorAt(tag.value());
    } else {
        // This last branch takes whatever remains of formatWords, namely cb, chcbpat and
        // highlight. A word added to that list needs a branch of its own above, or it will set the
        // background colour.
        format.backgroundColor = colorAt(tag.value());
    }
    setFormat(format);
    return true;
}

// Direction words and section breaks, which change the remembered
// paragraph, section or document direction as well as the format.
bool RtfInterpreter::interpretDirectionTag(const RtfTag& tag)
{
    const QString& word = tag.name();
    const RtfTextDirection ltr = RtfTextDirection::LeftToRight;
    const RtfTextDirection rtl = RtfTextDirection::RightToLeft;
    RtfTextDirection direction;
    // The wider the scope of a word, the more it overwrites: ltrch and rtlch touch just the
    // format, the paragraph words also paragraphDirection_, the section words sectionDirection_ as
    // well, and the document words all of these and documentDirection. \pard, \sectd, \plain and
    // \sect later read these values back. They are not part of the pushed format, so they outlast
    // the group that set them.
    if (word == u"ltrpar" || word == u"rtlpar") {
        direction = word == u"rtlpar" ? rtl : ltr;
        paragraphDirection_ = direction;
    } else if (word == u"ltrch" || word == u"rtlch") {
        direction = word == u"rtlch" ? rtl : ltr;
    } else if (word == u"sect") {
        AddBreak(RtfBreakKind::Section);
        direction = document_->documentDirection;
        sectionDirection_ = paragraphDirection_ = direction;
    } else if (word == u"ltrsect" || word == u"rtlsect") {
        direction = word == u"rtlsect" ? rtl : ltr;
        sectionDirection_ = paragraphDirection_ = direction;
    } else if (word == u"ltrdoc" || word == u"rtldoc") {
        direction = word == u"rtldoc" ? rtl : ltr;
        document_->documentDirection = sectionDirection_ = paragraphDirection_ = direction;
    } else {
        return false;
    }
    RtfTextFormat format = *document_->GetCurrentTextFormat();
    format.direction = direction;
    setFormat(format);
    return true;
}

bool RtfInterpreter::interpretVisualTag(const RtfTag& tag)
{
    const QString& word = tag.name();
    if (word == u"par")
        AddBreak(RtfBreakKind::Paragraph);
    else if (word == u"line")
        AddBreak(RtfBreakKind::Line);
    else if (word == u"page")
        AddBreak(RtfBreakKind::Page);
    else {
        // A linear search by exact name; the false after it tells the caller the word is unknown
        // here.
        for (const auto& [name, kind] : kSpecialChars) {
            if (word == name) {
                AddSpecialChar(kind);
                return true;
            }
        }
        return false;
    }
    return true;
}

void RtfInterpreter::VisitGroup(const RtfGroup& group)
{
    const QString destination = group.GetDestination();
    switch (state_) {
    case RtfInterpreterState::Start:
        // Interpret walks the root itself, so this concerns a group nested inside it before the
        // \rtf tag was seen.
        if (destination != u"rtf")
            throw RtfException("Invalid init group state!");
        walkGroup(group);
        break;
    case RtfInterpreterState::Header:
        visitHeaderGroup(group, destination);
        break;
    case RtfInterpreterState::Body:
        visitBodyGroup(group, destination);
        break;
    case RtfInterpreterState::Finished:
        break;
    }
}

void RtfInterpreter::visitHeaderGroup(const RtfGroup& group, const QString& destination)
{
    if (destination == u"fonttbl") {
        group.Accept(fontTableBuilder_);
    } else if (destination == u"colortbl") {
        group.Accept(colorTableBuilder_);
    } else if (destination == u"generator") {
        // The state changes before the reading, so the body has begun even if the generator group
        // turns out malformed and raises.
        state_ = RtfInterpreterState::Body;
        readGenerator(group);
    } else if (destination.isEmpty() || destination == u"plain" || destination == u"pard" || destination == u"sectd"
        || destination == u"ulnone") {
        // Setting Body first makes walkGroup push the format, which keeps formatting inside this
        // group local to it. An extension destination starts the body too, but its content is
        // passed over. Destinations not named in this method leave the state at Header and are
        // skipped.
        state_ = RtfInterpreterState::Body;
        if (!group.IsExtensionDestination())
            walkGroup(group);
    }
}

void RtfInterpreter::readGenerator(const RtfGroup& group)
{
    const RtfElementCollection& contents = group.contents();
    // Expects exactly the shape {\*\generator Name;}: two tags, then one text. The example yields
    // "Name", without the closing semicolon.
    if (contents.Count() != 3 || contents[2].kind() != RtfElementKind::Text)
        throw RtfException("Invalid generator group!");
    QString text = static_cast<const RtfText&>(contents[2]).text();
    if (text.endsWith(u';'))
        text.chop(1);
    document_->generator = text;
}

void RtfInterpreter::visitBodyGroup(const RtfGroup& group, const QString& destination)
{
    if (destination == u"userprops") {
        group.Accept(userPropertyBuilder_);
    } else if (destination == u"info") {
        group.Accept(documentInfoBuilder_);
    } else if (destination == u"upr") {
        walkUserPropertiesAlternative(group);
    } else if (isSkippedBodyDestination(destination)) {
        // headers, footers, footnotes and styles are not part of the body text
    } else if (destination == u"shppict") {
        // The two groups carry the same picture in alternative forms. Once shppict has been
        // walked, the nonshppict after it is skipped, and the flag is cleared so that a later
        // nonshppict standing alone is still shown.
        walkGroup(group);
        pictureSeen_ = true;
    } else if (destination == u"nonshppict") {
        if (!pictureSeen_)
            walkGroup(group);
        pictureSeen_ = false;
    } else if (destination == u"pict") {
        // The builder is a member reused from picture to picture, so its values go to AddImage at
        // once. AddImage raises for a picture without usable sizes or data.
        group.Accept(imageBuilder_);
        const RtfImageBuilder& image = imageBuilder_;
        AddImage(image.format, image.width, image.height, image.desiredWidth, image.desiredHeight,
            image.scaleWidthPercent, image.scaleHeightPercent, image.imageDataHex);
    } else if (destination == u"pntext" || destination == u"listtext") {
        // The markers enclose the number text, and since adding one flushes pending text, the
        // number never merges with the text before or after it. Consumers such as the HTML
        // converter can thus tell it from body text.
        AddSpecialChar(RtfSpecialCharKind::ParagraphNumberBegin);
        walkGroup(group);
        AddSpecialChar(RtfSpecialCharKind::ParagraphNumberEnd);
    } else if (!group.IsExtensionDestination()) {
        walkGroup(group);
    }
}

// {\upr} carries a text in two forms; the Unicode one is {\*\ud}.
void RtfInterpreter::walkUserPropertiesAlternative(const RtfGroup& group)
{
    const RtfElementCollection& contents = group.contents();
    for (const auto& child : contents) {
        if (child->kind() == RtfElementKind::Group) {
            const auto& childGroup = static_cast<const RtfGroup&>(*child);
            // The first ud group wins and ends the search. Its tags mean nothing to the body, but
            // a userprops group within it comes back to visitBodyGroup and reaches its builder.
            if (childGroup.GetDestination() == u"ud") {
                walkGroup(childGroup);
                return;
            }
        }
    }
    // Without a ud group, the third element is used if it is a group.
    if (contents.Count() > 2 && contents[2].kind() == RtfElementKind::Group)
        walkGroup(static_cast<const RtfGroup&>(contents[2]));
}

void RtfInterpreter::AddText(const QString& text)
{
    const RtfTextFormat* format = document_->GetCurrentTextFormat();
    if (!mergeTextRuns) {
        document_->visuals.push_back(std::make_unique<RtfVisualText>(text, format));
        return;
    }
    // Interned formats make the pointer comparison enough in the usual case. For "ab", \b, \b0,
    // "cd" the second format is the same kept entry as the first, so a single run "abcd" results;
    // if \b stayed on, "ab" would be flushed first.
    if (pendingFormat_ && pendingFormat_ != format && !pendingFormat_->IsEqual(*format))
        FlushPendingText();
    pendingFormat_ = format;
    pendingText_.append(text);
}

void RtfInterpreter::FlushPendingText()
{
    // pendingFormat_, not the text, tells whether a run is waiting, so calling this with nothing
    // pending adds no visual.
    if (pendingFormat_)
        document_->visuals.push_back(std::make_unique<RtfVisualText>(pendingText_, pendingFormat_));
    pendingText_.clear();
    pendingFormat_ = nullptr;
}

void RtfInterpreter::AddBreak(RtfBreakKind kind)
{
    // Waiting text came before the break in the document, so it must be written first; the same
    // holds for special characters and pictures.
    FlushPendingText();
    document_->visuals.push_back(std::make_unique<RtfVisualBreak>(kind));
}

void RtfInterpreter::AddSpecialChar(RtfSpecialCharKind kind)
{
    FlushPendingText();
    document_->visuals.push_back(std::make_unique<RtfVisualSpecialChar>(kind));
}

void RtfInterpreter::AddImage(RtfImageFormat format, int width, int height, int desiredWidth, int desiredHeight,
    int scaleWidthPercent, int scaleHeightPercent, const QString& imageDataHex)
{
    FlushPendingText();
    // The checks follow the flush, so a rejected picture costs no text before it. The exception
    // abandons the rest of the group around the picture, and nothing half-filled is added because
    // the visual is created after the last check.
    const RtfTextAlignment alignment = document_->GetCurrentTextFormat()->alignment;
    if (width <= 0)
        throw RtfException("invalid argument: [width]");
    if (height <= 0)
        throw RtfException("invalid argument: [height]");
    if (desiredWidth <= 0)
        throw RtfException("invalid argument: [desiredWidth]");
    if (desiredHeight <= 0)
        throw RtfException("invalid argument: [desiredHeight]");
    if (scaleWidthPercent <= 0)
        throw RtfException("invalid argument: [scaleWidthPercent]");
    if (scaleHeightPercent <= 0)
        throw RtfException("invalid argument: [scaleHeightPercent]");
    if (imageDataHex.isEmpty())
        throw RtfException("argument [imageDataHex] is NULL!");
    auto image = std::make_unique<RtfVisualImage>();
    image->format = format;
    image->alignment = alignment;
    image->width = width;
    image->height = height;
    image->desiredWidth = desiredWidth;
    image->desiredHeight = desiredHeight;
    image->scaleWidthPercent = scaleWidthPercent;
    image->scaleHeightPercent = scaleHeightPercent;
    image->imageDataHex = imageDataHex;
    document_->visuals.push_back(std::move(image));
}

} // namespace RtfConversionTools
