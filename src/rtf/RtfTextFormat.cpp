/*
 * Gives text formats the behaviour of values: a constructor that insists on a font, a reset to
 * plain, and the equality and hash that let equal formats share one object. IsEqual and Hash must
 * stay in step, since formats that compare equal have to hash alike.
 */
#include "rtf/RtfTextFormat.h"

#include "rtf/RtfException.h"

#include <QHash>

namespace RtfConversionTools {

RtfTextFormat::RtfTextFormat(const RtfFont* font, RtfTextDirection direction) : font(font), direction(direction)
{
    // IsEqual and Hash dereference the font without a check, so null is refused here.
    if (!font)
        throw RtfException("argument [font] is NULL!");
}

bool RtfTextFormat::IsNormal() const
{
    // Font, alignment and direction are not tested, so a plain right-to-left format counts as
    // normal and DeriveNormal returns it with its direction.
    return !bold && !italic && !underline && !strikeThrough && !hidden && fontSize == 24 && verticalOffset == 0
        && foregroundColor == RtfColor::Black && backgroundColor == RtfColor::White;
}

RtfTextFormat RtfTextFormat::DeriveNormal() const
{
    if (IsNormal())
        return *this;
    RtfTextFormat normal(font, RtfTextDirection::LeftToRight);
    normal.alignment = alignment;
    return normal;
}

bool RtfTextFormat::IsEqual(const RtfTextFormat& other) const
{
    return (font == other.font || *font == *other.font) && fontSize == other.fontSize
        && verticalOffset == other.verticalOffset && bold == other.bold && italic == other.italic
        && underline == other.underline && strikeThrough == other.strikeThrough && hidden == other.hidden
        && backgroundColor == other.backgroundColor && foregroundColor == other.foregroundColor
        && alignment == other.alignment && direction == other.direction;
}

std::size_t RtfTextFormat::Hash() const
{
    // Fonts of one document differ at least by their id, so the id stands for the font.
    std::size_t h = qHash(font->id);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::size_t(fontSize));
    mix(std::size_t(verticalOffset));
    // One bit for each flag: bold with underline gives 1 | 4 = 5.
    mix(std::size_t(bold) | std::size_t(italic) << 1 | std::size_t(underline) << 2 | std::size_t(strikeThrough) << 3
        | std::size_t(hidden) << 4);
    mix(std::size_t(backgroundColor.value()));
    mix(std::size_t(foregroundColor.value()));
    mix(std::size_t(alignment) << 4 | std::size_t(direction));
    return h;
}

} // namespace RtfConversionTools
