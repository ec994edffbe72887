/*
 * Turns the flat list of visuals of an interpreted document into one HTML string. Convert hands
 * each visual to a render method by its kind, and these write tags through RenderBeginTag and
 * RenderEndTag, which keep the open elements as a stack. AddAttribute and AddStyle just queue
 * values; the next RenderBeginTag writes and clears them, so they have to be queued before the tag
 * is opened. lastVisual_ and inListItem_ carry the list state from one visual to the next. Convert
 * does not reset output or the image count, so a second call adds to the first result.
 */
#include "rtf/RtfHtmlConverter.h"

#include "rtf/RtfHtmlStyle.h"

#include "core/TextQuoting.h"

namespace RtfConversionTools {

namespace {

const char* elementName(RtfHtmlConverter::Element element)
{
    using Element = RtfHtmlConverter::Element;
    switch (element) {
    case Element::P:
        return "p";
    case Element::Div:
        return "div";
    case Element::B:
        return "b";
    case Element::I:
        return "i";
    case Element::U:
        return "u";
    case Element::S:
        return "s";
    case Element::Span:
        return "span";
    case Element::A:
        return "a";
    case Element::Ul:
        return "ul";
    case Element::Ol:
        return "ol";
    case Element::Li:
        return "li";
    }
    // Reached just for a value outside the enumeration.
    return "";
}

QString alignmentName(RtfTextAlignment alignment)
{
    switch (alignment) {
    case RtfTextAlignment::Center:
        return QStringLiteral("center");
    case RtfTextAlignment::Right:
        return QStringLiteral("right");
    case RtfTextAlignment::Justify:
        return QStringLiteral("justify");
    case RtfTextAlignment::Left:
        break;
    }
    return QStringLiteral("left");
}

// "#rrggbb" in lower case, empty for black (value 0), which is never written.
QString colorText(const RtfColor& color)
{
    if (color.value() == 0)
        return QString();
    static const char digits[] = "0123456789abcdef";
    // Each colour byte gives two digits, high half first: red 255, green 128, blue 0 becomes
    // "#ff8000".
    const char text[] = {'#', digits[color.red >> 4], digits[color.red & 15], digits[color.green >> 4],
        digits[color.green & 15], digits[color.blue >> 4], digits[color.blue & 15]};
    // The length is passed because the array has no terminating zero.
    return QString::fromLatin1(text, sizeof text);
}

bool startsWithNoCase(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// isLetterOrNumber accepts letters of all scripts, so the limit of 128 is what keeps the host to
// ASCII.
bool isHostCharacter(QChar c) { return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'.' || c == u'-'; }

} // namespace

// The settings are copied, but the document is kept as a pointer and has to live until Convert is
// done.
RtfHtmlConverter::RtfHtmlConverter(const RtfInterpretedDocument* document, const RtfHtmlConverterSettings& settings)
    : detectLinks(settings.detectLinks), spacesAsNbsp(settings.spacesAsNbsp), writeImages(settings.writeImages),
      includeHiddenText(settings.includeHiddenText), paragraphsAsDiv(settings.paragraphsAsDiv), document_(document)
{
}

QString RtfHtmlConverter::Convert()
{
    if (!document_)
        return QString();
    for (const auto& visual : document_->visuals) {
        switch (visual->GetKind()) {
        case RtfVisualKind::Text:
            renderText(static_cast<const RtfVisualText&>(*visual));
            break;
        case RtfVisualKind::Break:
            renderBreak(static_cast<const RtfVisualBreak&>(*visual));
            break;
        case RtfVisualKind::SpecialChar:
            renderSpecialChar(static_cast<const RtfVisualSpecialChar&>(*visual));
            break;
        case RtfVisualKind::Image:
            renderImage(static_cast<const RtfVisualImage&>(*visual));
            break;
        }
    }
    // No visual follows to trigger the check, so the last one is passed again: if it is a
    // paragraph break, an open list ends here.
    if (lastVisual_)
        endListIfNeeded(*lastVisual_);
    // A document that does not end with a paragraph break still gets its
    // paragraph (and any list) closed, so that mail readers see valid HTML.
    while (!openElements_.empty())
        RenderEndTag(true);
    return output;
}

void RtfHtmlConverter::renderText(const RtfVisualText& visual)
{
    // Text between the paragraph number marks is the number or bullet itself. It opens the list
    // item and is not written, as the HTML list supplies its own marker.
    if (beginListItem(visual))
        return;
    // Has to come before a paragraph is opened, or the new paragraph would land inside the
    // finished list.
    endListIfNeeded(visual);
    const RtfTextFormat& format = *visual.format;
    // Returns without touching lastVisual_, so the next visual is still judged by the one before
    // the hidden text.
    if (format.hidden && !includeHiddenText)
        return;
    addParagraphAttributes(format);
    // Runs of the same paragraph share one element: the first opens it and a paragraph break
    // closes it.
    if (!IsInTag(Element::Li) && !IsInTag(paragraphElement()))
        RenderBeginTag(paragraphElement());
    if (format.bold)
        RenderBeginTag(Element::B);
    if (format.italic)
        RenderBeginTag(Element::I);
    if (format.underline)
        RenderBeginTag(Element::U);
    if (format.strikeThrough)
        RenderBeginTag(Element::S);

    RtfHtmlStyle style;
    style.backgroundColor = colorText(format.backgroundColor);
    style.foregroundColor = colorText(format.foregroundColor);
    style.fontFamily = format.font->name;
    // The size is halved in whole numbers: 24 gives "12pt", and 21 gives "10pt".
    if (format.fontSize > 0)
        style.fontSize = QString::number(format.fontSize / 2) + QLatin1String("pt");
    const bool span = !style.IsEmpty();
    if (span) {
        const std::pair<const char*, const QString*> entries[]
            = {{"color", &style.foregroundColor}, {"background-color", &style.backgroundColor},
                {"font-family", &style.fontFamily}, {"font-size", &style.fontSize}};
        for (const auto& [property, value] : entries) {
            if (!value->isEmpty())
                AddStyle(QLatin1String(property), *value);
        }
        RenderBeginTag(Element::Span);
    }
    // The run becomes a link when its whole text is an address; an address within a longer text is
    // not picked out.
    const bool link = detectLinks && IsLinkAddress(visual.text);
    if (link) {
        AddAttribute(QStringLiteral("href"), visual.text);
        RenderBeginTag(Element::A);
    }
    output += EncodeHtml(visual.text);
    // Counts the elements opened above under the same conditions, so that just these are closed: a
    // bold run with a span and no link closes two, and the paragraph or list item stays open for
    // the next run. A new inline element has to be added here too.
    const int inlineElements = int(link) + int(span) + int(format.strikeThrough) + int(format.underline)
        + int(format.italic) + int(format.bold);
    for (int i = 0; i < inlineElements; ++i)
        RenderEndTag(false);
    lastVisual_ = &visual;
}

void RtfHtmlConverter::addParagraphAttributes(const RtfTextFormat& format)
{
    AddAttribute(QStringLiteral("align"), alignmentName(format.alignment));
    AddStyle(QStringLiteral("direction"),
        format.direction == RtfTextDirection::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
}

void RtfHtmlConverter::renderBreak(const RtfVisualBreak& visual)
{
    // With two paragraph breaks in a row, the second ends an open list before the blank paragraph
    // is written.
    endListIfNeeded(visual);
    switch (visual.breakKind) {
    case RtfBreakKind::Line:
        output += QLatin1String("<br/>");
        break;
    case RtfBreakKind::Paragraph:
        if (IsInTag(paragraphElement()) || IsInTag(Element::Li)) {
            // Closes the innermost element. renderText has already closed its inline elements, so
            // this is not one of them.
            RenderEndTag(true);
        } else {
            // A break with no paragraph open is a blank line; browsers would collapse an empty
            // paragraph, so it gets a space that cannot collapse.
            RenderBeginTag(paragraphElement());
            output += QLatin1String("&nbsp;");
            RenderEndTag(true);
        }
        break;
    case RtfBreakKind::Page:
    case RtfBreakKind::Section:
        break;
    }
    lastVisual_ = &visual;
}

void RtfHtmlConverter::renderSpecialChar(const RtfVisualSpecialChar& visual)
{
    // Runs before lastVisual_ moves on, since it needs the visual before this one. A
    // ParagraphNumberBegin right after a paragraph break keeps the list open for its next item.
    endListIfNeeded(visual);
    if (visual.charKind == RtfSpecialCharKind::ParagraphNumberBegin)
        inListItem_ = true;
    else if (visual.charKind == RtfSpecialCharKind::ParagraphNumberEnd)
        inListItem_ = false;
    lastVisual_ = &visual;
}

void RtfHtmlConverter::renderImage(const RtfVisualImage& visual)
{
    endListIfNeeded(visual);
    // Counts images even when they are not written, so the index is the image's place among all
    // images of the document.
    const int index = imageCount_++;
    if (writeImages) {
        if (!IsInTag(paragraphElement()))
            RenderBeginTag(paragraphElement());
        WriteImage(index, visual);
    }
    lastVisual_ = &visual;
}

void RtfHtmlConverter::WriteImage(int index, const RtfVisualImage& image)
{
    output += QString::asprintf(
        "<img width=\"%d\" height=\"%d\" src=\"{cid:%d}\" ", image.desiredWidth, image.desiredHeight, index);
    output += QStringLiteral("align=\"%1\" ").arg(alignmentName(image.alignment));
    output += QLatin1String("/>");
}

// Returns true when the visual was used up as a list number, in which case the caller must not
// write it.
bool RtfHtmlConverter::beginListItem(const RtfVisual& visual)
{
    if (visual.GetKind() != RtfVisualKind::Text || !inListItem_)
        return false;
    const auto& text = static_cast<const RtfVisualText&>(visual);
    addParagraphAttributes(*text.format);
    // An empty number text makes a bulleted list, a text such as "1." a numbered one. A list that
    // is already open takes the item whatever its sort, so the first item decides.
    if (!IsInTag(Element::Ul) && !IsInTag(Element::Ol))
        RenderBeginTag(text.text.isEmpty() ? Element::Ul : Element::Ol);
    RenderBeginTag(Element::Li);
    return true;
}

// A list ends when the previous visual was a paragraph break and this one does not begin a new
// number. Plain text after the break closes the list; a line break inside an item does not.
void RtfHtmlConverter::endListIfNeeded(const RtfVisual& visual)
{
    if (!IsInTag(Element::Ul) && !IsInTag(Element::Ol))
        return;
    const bool afterParagraph = lastVisual_ && lastVisual_->GetKind() == RtfVisualKind::Break
        && static_cast<const RtfVisualBreak*>(lastVisual_)->breakKind == RtfBreakKind::Paragraph;
    const bool nextNumber = visual.GetKind() == RtfVisualKind::SpecialChar
        && static_cast<const RtfVisualSpecialChar&>(visual).charKind == RtfSpecialCharKind::ParagraphNumberBegin;
    // The paragraph break has closed the list item by now, which leaves the list itself to be
    // closed.
    if (afterParagraph && !nextNumber)
        RenderEndTag(true);
}

void RtfHtmlConverter::AddAttribute(const QString& name, const QString& value)
{
    // Values are encoded here, so RenderBeginTag writes them as they are; names are taken
    // unchanged.
    pendingAttributes_.emplace_back(name, EncodeHtml(value));
}

void RtfHtmlConverter::AddStyle(const QString& property, const QString& value)
{
    pendingStyle_.emplace_back(property, EncodeHtml(value));
}

void RtfHtmlConverter::RenderBeginTag(Element element)
{
    output += u'<';
    output += QLatin1String(elementName(element));
    // Queued styles become one attribute ahead of the others, as in style="direction:ltr;"
    // align="left".
    if (!pendingStyle_.empty()) {
        output += QLatin1String(" style=\"");
        for (const auto& [property, value] : pendingStyle_) {
            output += property;
            output += u':';
            output += value;
            output += u';';
        }
        output += u'"';
        pendingStyle_.clear();
    }
    for (const auto& [name, value] : pendingAttributes_) {
        output += u' ';
        output += name;
        output += QLatin1String("=\"");
        output += value;
        output += u'"';
    }
    pendingAttributes_.clear();
    output += u'>';
    openElements_.push_back(element);
}

// Closes the element opened last, so callers have to close in reverse order of opening. With
// nothing open it writes nothing.
void RtfHtmlConverter::RenderEndTag(bool lineFeed)
{
    if (openElements_.empty())
        return;
    output += QLatin1String("</");
    output += QLatin1String(elementName(openElements_.back()));
    output += u'>';
    if (lineFeed)
        output += u'\n';
    openElements_.pop_back();
}

bool RtfHtmlConverter::IsInTag(Element element) const
{
    // Searches the whole stack, not just its top, so a paragraph counts while a span inside it is
    // open.
    return std::find(openElements_.begin(), openElements_.end(), element) != openElements_.end();
}

QString RtfHtmlConverter::EncodeHtml(const QString& text) const
{
    // Escaping has to come first: done after the replacement, it would turn the ampersand of each
    // "&nbsp;" into text.
    QString encoded = HtmlEscape(text);
    if (spacesAsNbsp)
        encoded.replace(u' ', QStringLiteral("&nbsp;"));
    return encoded;
}

bool RtfHtmlConverter::IsLinkAddress(const QString& text)
{
    if (startsWithNoCase(text, "mailto://"))
        return true;
    qsizetype at;
    if (startsWithNoCase(text, "http://"))
        at = 7;
    else if (startsWithNoCase(text, "https://"))
        at = 8;
    else
        return false;
    while (at < text.size() && isHostCharacter(text[at]))
        ++at;
    if (at < text.size() && text[at] == u':') {
        const qsizetype portStart = ++at;
        while (at < text.size() && text[at].unicode() >= u'0' && text[at].unicode() <= u'9')
            ++at;
        if (at == portStart && at < text.size())
            return false; // a path needs at least one port digit after ":"
    }
    if (at == text.size())
        return true;
    return text[at] == u'/' && !text.mid(at).contains(u' ');
}

} // namespace RtfConversionTools
