/*
 * Holds what the interpreter gathers and hands out plain pointers to it. Fonts and formats sit
 * behind unique_ptr, so those pointers stay valid while the vectors grow. SetCurrentTextFormat
 * interns a format and makes the kept entry current; push and pop save and restore that pointer as
 * groups open and close.
 */
#include "rtf/RtfInterpretedDocument.h"

#include "rtf/RtfException.h"

namespace RtfConversionTools {

void RtfFontCollection::Add(std::unique_ptr<RtfFont> font)
{
    if (!font)
        throw RtfException("argument [item] is NULL!");
    // The raw pointer is taken before the move empties font. A second font with the same id
    // replaces the first for FindById, while both remain in items_.
    index_.insert(font->id, font.get());
    items_.push_back(std::move(font));
}

void RtfFontCollection::Clear()
{
    index_.clear();
    items_.clear();
}

int RtfTextFormatCollection::IndexOf(const RtfTextFormat& format) const
{
    // Equal hashes merely narrow the search, so IsEqual decides; the lowest matching position
    // wins.
    const auto [first, last] = byHash_.equal_range(format.Hash());
    int found = -1;
    for (auto it = first; it != last; ++it) {
        const int index = it->second;
        if ((items_[size_t(index)].get() == &format || items_[size_t(index)]->IsEqual(format))
            && (found < 0 || index < found))
            found = index;
    }
    return found;
}

const RtfTextFormat* RtfTextFormatCollection::Intern(const RtfTextFormat& format)
{
    const int index = IndexOf(format);
    if (index >= 0)
        return items_[size_t(index)].get();
    items_.push_back(std::make_unique<RtfTextFormat>(format));
    byHash_.emplace(format.Hash(), int(items_.size()) - 1);
    return items_.back().get();
}

void RtfTextFormatCollection::Clear()
{
    byHash_.clear();
    items_.clear();
}

const RtfTextFormat* RtfInterpretedDocument::GetCurrentTextFormat()
{
    if (currentTextFormat_)
        return currentTextFormat_;
    const RtfFont* font = fonts.FindById(defaultFontId);
    if (!font)
        throw RtfException("Invalid default font!");
    return SetCurrentTextFormat(RtfTextFormat(font, documentDirection));
}

const RtfTextFormat* RtfInterpretedDocument::SetCurrentTextFormat(const RtfTextFormat& format)
{
    currentTextFormat_ = textFormats.Intern(format);
    return currentTextFormat_;
}

// With no format in force yet, this first creates the default one, so it raises when the default
// font is missing.
void RtfInterpretedDocument::PushTextFormat() { formatStack_.push_back(GetCurrentTextFormat()); }

void RtfInterpretedDocument::PopTextFormat()
{
    if (formatStack_.empty())
        throw RtfException("Invalid text context state!");
    currentTextFormat_ = formatStack_.back();
    formatStack_.pop_back();
}

void RtfInterpretedDocument::Reset()
{
    rtfVersion = 1;
    defaultFontId = QStringLiteral("f0");
    incomplete = false;
    visuals.clear();
    fonts.Clear();
    colors.clear();
    textFormats.Clear();
    userProperties.clear();
    formatStack_.clear();
    currentTextFormat_ = nullptr;
    generator.clear();
    documentInfo.Reset();
}

} // namespace RtfConversionTools
