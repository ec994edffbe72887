/*
 * Checks and compares the visuals of a document by value. Each override first casts the other
 * visual to its own type, so visuals of different kinds are unequal whatever they hold.
 */
#include "rtf/RtfVisual.h"

#include "rtf/RtfException.h"
#include "rtf/RtfTextFormat.h"

namespace RtfConversionTools {

// The base has nothing to compare; a subclass that does not override this would equal every
// visual.
bool RtfVisual::IsEqual(const RtfVisual&) const { return true; }

RtfVisualText::RtfVisualText(const QString& text, const RtfTextFormat* format)
    : RtfVisual(RtfVisualKind::Text), text(text), format(format)
{
    if (text.isEmpty())
        throw RtfException("argument [text] is NULL");
    if (!format)
        throw RtfException("argument [format] is NULL");
}

bool RtfVisualText::IsEqual(const RtfVisual& other) const
{
    auto* visual = dynamic_cast<const RtfVisualText*>(&other);
    // The pointer test spares the full comparison when both runs share a format object; the value
    // test lets runs with separate but equal formats match.
    return visual && visual->text == text && (visual->format == format || visual->format->IsEqual(*format));
}

bool RtfVisualBreak::IsEqual(const RtfVisual& other) const
{
    auto* visual = dynamic_cast<const RtfVisualBreak*>(&other);
    return visual && visual->breakKind == breakKind;
}

bool RtfVisualSpecialChar::IsEqual(const RtfVisual& other) const
{
    auto* visual = dynamic_cast<const RtfVisualSpecialChar*>(&other);
    return visual && visual->charKind == charKind;
}

bool RtfVisualImage::IsEqual(const RtfVisual& other) const
{
    auto* visual = dynamic_cast<const RtfVisualImage*>(&other);
    // The hexadecimal text comes last, so long data is compared when all else matches. It is
    // compared as text: "ff" and "FF" differ.
    return visual && visual->format == format && visual->alignment == alignment && visual->width == width
        && visual->height == height && visual->desiredWidth == desiredWidth && visual->desiredHeight == desiredHeight
        && visual->scaleWidthPercent == scaleWidthPercent && visual->scaleHeightPercent == scaleHeightPercent
        && visual->imageDataHex == imageDataHex;
}

} // namespace RtfConversionTools
