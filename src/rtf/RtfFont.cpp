/*
 * Checks the values of a font as it is built and recognises the control words of theme fonts.
 */
#include "rtf/RtfFont.h"

#include "rtf/RtfException.h"

#include <algorithm>

namespace RtfConversionTools {

bool IsThemeFontWord(const QString& word)
{
    // Built once, at the first call. The match is exact and case-sensitive, without a backslash or
    // number.
    static const QString words[]
        = {"flomajor", "fhimajor", "fdbmajor", "fbimajor", "flominor", "fhiminor", "fdbminor", "fbiminor"};
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

RtfFont::RtfFont(
    const QString& id, RtfFontKind kind, RtfFontPitch pitch, int charSet, int codePage, const QString& name)
    : id(id), kind(kind), pitch(pitch), charSet(charSet), codePage(codePage), name(name)
{
    // Null is not the same as empty: an empty id or name passes, as does a charSet of 0.
    if (id.isNull())
        throw RtfException("argument [id] is NULL!");
    if (charSet < 0)
        throw RtfException("invalid argument: [charSet]");
    if (codePage < 0)
        throw RtfException("invalid argument: [codePage]");
    if (name.isNull())
        throw RtfException("argument [name] is NULL!");
}

} // namespace RtfConversionTools
