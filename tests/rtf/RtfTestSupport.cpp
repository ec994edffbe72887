/*
 * Turns parsed and interpreted RTF into one-line strings that tests compare with literals. One
 * dump follows the element tree down through its groups, the other lists the flat sequence of
 * visuals and adds only formatting that departs from the defaults. A third helper runs parsing and
 * interpretation in turn and hands back a document or the parser's error text.
 */
#include "RtfTestSupport.h"

#include "rtf/RtfException.h"
#include "rtf/RtfInterpreter.h"

using namespace RtfConversionTools;

namespace rtftest {

QString dumpTree(const RtfGroup& group)
{
    QStringList parts;
    // Children come in document order, and kind() decides which cast is valid. Groups recurse; an
    // empty one gives "{}".
    for (const auto& child : group.contents()) {
        switch (child->kind()) {
        case RtfElementKind::Tag:
            parts << u'\\' + static_cast<const RtfTag&>(*child).fullName();
            break;
        case RtfElementKind::Text:
            parts << u'"' + static_cast<const RtfText&>(*child).text() + u'"';
            break;
        case RtfElementKind::Group:
            parts << dumpTree(static_cast<const RtfGroup&>(*child));
            break;
        }
    }
    return u'{' + parts.join(u' ') + u'}';
}

static QString hex(const RtfColor& color)
{
    // Two digits for each channel, lower case, so pure red is ff0000.
    return QString::asprintf("%02x%02x%02x", color.red, color.green, color.blue);
}

static QString formatFields(const RtfTextFormat& format, const RtfInterpretedDocument& document)
{
    QStringList fields;
    // 24 is the RTF default for \fs, which counts half points: 12 points.
    if (format.fontSize != 24)
        fields << QStringLiteral("fs%1").arg(format.fontSize);
    if (format.bold)
        fields << "b";
    if (format.italic)
        fields << "i";
    if (format.underline)
        fields << "u";
    if (format.strikeThrough)
        fields << "s";
    if (format.hidden)
        fields << "v";
    if (format.verticalOffset)
        fields << QStringLiteral("up=%1").arg(format.verticalOffset);
    // Compares colour values, so text set explicitly to black looks the same as text with no
    // colour set.
    if (!(format.foregroundColor == RtfColor::Black))
        fields << "fg=" + hex(format.foregroundColor);
    if (!(format.backgroundColor == RtfColor::White))
        fields << "bg=" + hex(format.backgroundColor);
    // Indexed by the enum's number, so the entries must keep the order of RtfTextAlignment. The
    // same holds for the tables in dumpVisuals and their enums.
    static const char* alignments[] = {"", "qc", "qr", "qj"};
    if (format.alignment != RtfTextAlignment::Left)
        fields << alignments[int(format.alignment)];
    if (format.direction == RtfTextDirection::RightToLeft)
        fields << "rtl";
    // Fonts are compared by id but shown by name; the font pointer must be set.
    if (format.font->id != document.defaultFontId)
        fields << "font=" + format.font->name;
    return fields.isEmpty() ? QString() : u'(' + fields.join(u' ') + u')';
}

QString dumpVisuals(const RtfInterpretedDocument& document)
{
    static const char* breaks[] = {"<line>", "<page>", "<par>", "<sect>"};
    static const char* specials[]
        = {"[tab]", "[pn]", "[/pn]", "[nbsp]", "[emdash]", "[endash]", "[emspace]", "[enspace]", "[qmspace]",
            "[bullet]", "[lquote]", "[rquote]", "[ldblquote]", "[rdblquote]", "[opthyphen]", "[nbhyphen]"};
    QStringList parts;
    for (const auto& visual : document.visuals) {
        switch (visual->GetKind()) {
        case RtfVisualKind::Text: {
            const auto& text = static_cast<const RtfVisualText&>(*visual);
            parts << u'"' + text.text + u'"' + formatFields(*text.format, document);
            break;
        }
        case RtfVisualKind::Break:
            parts << breaks[int(static_cast<const RtfVisualBreak&>(*visual).breakKind)];
            break;
        case RtfVisualKind::SpecialChar:
            parts << specials[int(static_cast<const RtfVisualSpecialChar&>(*visual).charKind)];
            break;
        case RtfVisualKind::Image: {
            const auto& image = static_cast<const RtfVisualImage&>(*visual);
            // Shows only the desired size, so pictures that differ just in format or data give the
            // same text.
            parts << QStringLiteral("[img %1x%2]").arg(image.desiredWidth).arg(image.desiredHeight);
            break;
        }
        }
    }
    return parts.join(u' ');
}

Interpreted interpret(const QString& rtf)
{
    Interpreted result;
    RtfInterpreter interpreter;
    try {
        interpreter.ParseRtf(rtf);
    } catch (const RtfException& e) {
        result.error = e.text();
        // The document stays null here, which is how callers recognise a failure.
        return result;
    }
    // Runs outside the try block, so an exception from interpretation reaches the test instead of
    // landing in the error field.
    result.document = interpreter.Interpret(*interpreter.GetRootGroup());
    return result;
}

} // namespace rtftest
