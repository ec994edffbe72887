/*
 * Turns groups of a parsed RTF tree into fonts, colours, document information, user properties and
 * picture data. Each builder lets tags and text fill its fields while it walks a group, and
 * descends just into the destinations it knows. Fonts, colours and document information are
 * written through pointers that must be set before the visit. The collectors for text, timestamps
 * and single fonts are reused from group to group, so they are reset before each use to keep one
 * group's values out of the next.
 */
#include "rtf/RtfBuilders.h"

#include "rtf/RtfElement.h"
#include "rtf/RtfException.h"
#include "rtf/RtfFont.h"

namespace RtfConversionTools {

// RtfTextBuilder

QString RtfTextBuilder::CollectText(const RtfGroup& group)
{
    Reset();
    group.Accept(*this);
    return text_;
}

void RtfTextBuilder::OnText(const RtfText& text) { text_.append(text.text()); }

// RtfTimestampBuilder

void RtfTimestampBuilder::Reset() { timestamp = RtfTimestamp {1970, 1, 1, 0, 0, 0}; }

// A part that has no tag keeps its value from Reset: \yr2024\mo5\dy3 gives 3 May 2024 at 00:00:00.
void RtfTimestampBuilder::OnTag(const RtfTag& tag)
{
    const QString& name = tag.name();
    if (name == u"yr")
        timestamp.year = tag.value();
    else if (name == u"mo")
        timestamp.month = tag.value();
    else if (name == u"dy")
        timestamp.day = tag.value();
    else if (name == u"hr")
        timestamp.hour = tag.value();
    else if (name == u"min")
        timestamp.minute = tag.value();
    else if (name == u"sec")
        timestamp.second = tag.value();
}

// RtfFontBuilder

void RtfFontBuilder::Reset()
{
    fontNumber = 0;
    charSet = 0;
    codePage = 0;
    kind = RtfFontKind::Nil;
    pitch = RtfFontPitch::Default;
    name.clear();
}

// The ";" marks a finished name: "Arial;" gives "Arial", while "Arial" alone gives nothing.
// readFontsWithoutGroups relies on this to see where a font ends.
QString RtfFontBuilder::CleanedName() const
{
    if (!name.endsWith(u';'))
        return QString();
    return name.chopped(1).trimmed();
}

void RtfFontBuilder::OnTag(const RtfTag& tag)
{
    // The position in this list is cast to RtfFontKind, so the order must match the enum's values;
    // "fswiss", for example, becomes RtfFontKind(2).
    static const QString kinds[] = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi"};
    const QString& word = tag.name();
    if (word == u"f") {
        id = tag.fullName();
        fontNumber = tag.value();
    } else if (word == u"fcharset") {
        charSet = tag.value();
    } else if (word == u"cpg") {
        codePage = tag.value();
    } else if (word == u"fprq") {
        // A value outside 0 to 2 is ignored and leaves the pitch as it was, since the cast would
        // not check it.
        if (tag.value() >= 0 && tag.value() <= 2)
            pitch = RtfFontPitch(tag.value());
    } else {
        const auto found = std::find(std::begin(kinds), std::end(kinds), word);
        if (found != std::end(kinds))
            kind = RtfFontKind(found - std::begin(kinds));
    }
}

// Other nested groups are not entered, which keeps their text, such as the alternative name in
// {\*\falt ...}, out of `name`.
void RtfFontBuilder::OnGroup(const RtfGroup& group)
{
    const QString destination = group.GetDestination();
    if (destination == u"f" || IsThemeFontWord(destination))
        VisitChildren(group);
}

void RtfFontBuilder::OnText(const RtfText& text) { name.append(text.text()); }

// RtfFontTableBuilder

void RtfFontTableBuilder::OnGroup(const RtfGroup& group)
{
    const QString destination = group.GetDestination();
    if (destination == u"f" || IsThemeFontWord(destination)) {
        readFontGroup(group);
    } else if (destination == u"fonttbl" && group.contents().Count() >= 2) {
        // The element after the leading \fonttbl tag decides the form: a group means one group per
        // font, as in {\fonttbl{\f0 Arial;}}; anything else means the fonts follow one another
        // directly, as in {\fonttbl\f0 Arial;}.
        if (group.contents()[1].kind() == RtfElementKind::Group)
            VisitChildren(group);
        else
            readFontsWithoutGroups(group);
    }
}

void RtfFontTableBuilder::readFontGroup(const RtfGroup& group)
{
    fontBuilder_.Reset();
    group.Accept(fontBuilder_);
    addFont();
}

// Feeds the elements one by one to the font builder and closes a font as soon as its name ends in
// ";". With \f0 Arial;\f1 Courier; the first font is added at "Arial;", and the reset lets \f1
// start afresh. A name split over several texts grows until the ";" arrives.
void RtfFontTableBuilder::readFontsWithoutGroups(const RtfGroup& table)
{
    fontBuilder_.Reset();
    for (int i = 1; i < table.contents().Count(); ++i) {
        table.contents()[i].Accept(fontBuilder_);
        if (!fontBuilder_.CleanedName().isEmpty()) {
            addFont();
            fontBuilder_.Reset();
        }
    }
}

void RtfFontTableBuilder::addFont()
{
    if (!fonts_)
        throw RtfException("visitor argument is NULL!");
    // The id is the key of the table, so a second font with the same id ends the reading with an
    // exception.
    if (fonts_->ContainsId(fontBuilder_.id))
        throw RtfException("Font already exists in table!");
    fonts_->Add(std::make_unique<RtfFont>(fontBuilder_.id, fontBuilder_.kind, fontBuilder_.pitch, fontBuilder_.charSet,
        fontBuilder_.codePage, fontBuilder_.CleanedName()));
}

// RtfColorTableBuilder

void RtfColorTableBuilder::OnTag(const RtfTag& tag)
{
    if (tag.name() == u"red")
        red_ = tag.value();
    else if (tag.name() == u"green")
        green_ = tag.value();
    else if (tag.name() == u"blue")
        blue_ = tag.value();
}

void RtfColorTableBuilder::OnGroup(const RtfGroup& group)
{
    if (group.GetDestination() == u"colortbl")
        VisitChildren(group);
}

// Each ";" closes one colour made of the components seen since the last one: \red255\green0\blue0;
// adds (255, 0, 0). A ";" without tags before it still adds an entry, (0, 0, 0), which keeps later
// colours at their index. The text must be exactly one ";", so ";;" throws as well.
void RtfColorTableBuilder::OnText(const RtfText& text)
{
    if (text.text() != u";")
        throw RtfException("Color table unsupported!");
    if (!colors_)
        throw RtfException("visitor argument is NULL!");
    colors_->push_back(RtfColor {std::uint8_t(red_), std::uint8_t(green_), std::uint8_t(blue_)});
    // Without this, a component missing from the next colour would be taken over from this one.
    red_ = green_ = blue_ = 0;
}

// RtfDocumentInfoBuilder

void RtfDocumentInfoBuilder::OnTag(const RtfTag& tag)
{
    // These counts are tags placed directly in the info group, reached by the VisitChildren call
    // in OnGroup; a repeated tag overwrites the earlier value.
    const QString& word = tag.name();
    if (word == u"version")
        info_->version = tag.value();
    else if (word == u"vern")
        info_->revision = tag.value();
    else if (word == u"nofpages")
        info_->pageCount = tag.value();
    else if (word == u"nofwords")
        info_->wordCount = tag.value();
    else if (word == u"nofchars")
        info_->characterCount = tag.value();
    else if (word == u"id")
        info_->id = tag.value();
    else if (word == u"edmins")
        info_->editingMinutes = tag.value();
}

// Entered for the info group itself and then for the groups inside it, which are matched by
// destination against two tables of member pointers. A new text or time field needs just a row
// here; an unknown destination is skipped.
void RtfDocumentInfoBuilder::OnGroup(const RtfGroup& group)
{
    const QString destination = group.GetDestination();
    if (destination == u"info") {
        VisitChildren(group);
        return;
    }
    const std::pair<const char16_t*, QString RtfDocumentInfo::*> texts[] = {
        {u"title", &RtfDocumentInfo::title},
        {u"subject", &RtfDocumentInfo::subject},
        {u"author", &RtfDocumentInfo::author},
        {u"manager", &RtfDocumentInfo::manager},
        {u"company", &RtfDocumentInfo::company},
        {u"operator", &RtfDocumentInfo::operator_},
        {u"category", &RtfDocumentInfo::category},
        {u"keywords", &RtfDocumentInfo::keywords},
        {u"comment", &RtfDocumentInfo::comment},
        {u"doccomm", &RtfDocumentInfo::documentComment},
        {u"hlinkbase", &RtfDocumentInfo::hyperlinkBase},
    };
    for (const auto& [word, field] : texts) {
        if (destination == word) {
            info_->*field = textBuilder_.CollectText(group);
            return;
        }
    }
    const std::pair<const char16_t*, RtfTimestamp RtfDocumentInfo::*> times[] = {
        {u"creatim", &RtfDocumentInfo::creationTime},
        {u"revtim", &RtfDocumentInfo::revisionTime},
        {u"printim", &RtfDocumentInfo::printTime},
        {u"buptim", &RtfDocumentInfo::backupTime},
    };
    for (const auto& [word, field] : times) {
        if (destination == word) {
            // Without the reset, a \revtim group lacking \hr would show the hour of the \creatim
            // group read before it.
            timestampBuilder_.Reset();
            group.Accept(timestampBuilder_);
            info_->*field = timestampBuilder_.timestamp;
            return;
        }
    }
}

// RtfUserPropertyBuilder

void RtfUserPropertyBuilder::OnTag(const RtfTag& tag)
{
    if (tag.name() == u"proptype")
        propertyType_ = tag.value();
}

void RtfUserPropertyBuilder::OnGroup(const RtfGroup& group)
{
    const QString destination = group.GetDestination();
    // Groups without a destination are walked through too, so properties wrapped in a plain group
    // are still reached. Each name or value replaces the one read before.
    if (destination == u"userprops" || destination.isEmpty())
        VisitChildren(group);
    else if (destination == u"propname")
        propertyName_ = textBuilder_.CollectText(group);
    else if (destination == u"staticval")
        staticValue_ = textBuilder_.CollectText(group);
    else if (destination == u"linkval")
        linkValue_ = textBuilder_.CollectText(group);
}

// RtfImageBuilder

void RtfImageBuilder::reset()
{
    // Back to the values that hold when a tag is absent, such as a scale of 100 per cent. The
    // results of one picture must therefore be taken before the next is visited.
    format = RtfImageFormat::Bmp;
    width = height = desiredWidth = desiredHeight = 0;
    scaleWidthPercent = scaleHeightPercent = 100;
    imageDataHex.clear();
}

// The picture group starts from the first values and its children decide;
// nested groups only add to it (a nested picture does not start again, so
// nesting cannot multiply the work).
void RtfImageBuilder::VisitGroup(const RtfGroup& group)
{
    // Outside a picture, a group other than \pict is dropped without looking inside, so the
    // picture group itself has to be handed in.
    if (!inPicture_) {
        if (group.GetDestination() == u"pict")
            visitPicture(group);
        return;
    }
    // A depth rather than a flag, because optional groups can nest: on leaving an inner one the
    // depth falls from 2 to 1, and the rest of the outer group's text stays excluded.
    const int optional = group.IsExtensionDestination() ? 1 : 0;
    optionalGroupDepth_ += optional;
    VisitChildren(group);
    optionalGroupDepth_ -= optional;
}

void RtfImageBuilder::visitPicture(const RtfGroup& picture)
{
    reset();
    // Set before the children are visited; otherwise VisitGroup would treat each nested group as
    // lying outside a picture and skip it.
    inPicture_ = true;
    optionalGroupDepth_ = 0;
    // The builder's hooks raise nothing, so the flag is always cleared again.
    VisitChildren(picture);
    inPicture_ = false;
}

void RtfImageBuilder::OnTag(const RtfTag& tag)
{
    const QString& word = tag.name();
    if (word == u"dibitmap" || word == u"wbitmap")
        format = RtfImageFormat::Bmp;
    else if (word == u"emfblip")
        format = RtfImageFormat::Emf;
    else if (word == u"pngblip")
        format = RtfImageFormat::Png;
    else if (word == u"jpegblip")
        format = RtfImageFormat::Jpg;
    else if (word == u"wmetafile")
        format = RtfImageFormat::Wmf;
    else if (word == u"picw")
        width = desiredWidth = tag.value();
    else if (word == u"pich")
        height = desiredHeight = tag.value();
    else if (word == u"picwgoal") {
        // The goal fills in the actual width just when none is known: \picw100\picwgoal1500 gives
        // width 100 and desired width 1500, and \picwgoal1500 alone gives 1500 for both. The
        // height works the same way.
        desiredWidth = tag.value();
        if (width == 0)
            width = tag.value();
    } else if (word == u"pichgoal") {
        desiredHeight = tag.value();
        if (height == 0)
            height = tag.value();
    } else if (word == u"picscalex")
        scaleWidthPercent = tag.value();
    else if (word == u"picscaley")
        scaleHeightPercent = tag.value();
}

void RtfImageBuilder::OnText(const RtfText& text)
{
    // Picture data may come in several texts, which are joined in order. Text of optional groups
    // is left out because a \blipuid, for one, is made of hex digits itself and would blend into
    // the image data.
    if (optionalGroupDepth_ == 0)
        imageDataHex.append(text.text());
}

} // namespace RtfConversionTools
