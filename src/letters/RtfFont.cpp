/*
 * Builds a font entry and throws RtfException on a null id or name or a negative number, so no
 * such object comes into being.
 */
#include "letters/RtfFont.h"

#include "letters/RtfException.h"

namespace RtfConversionTools {

RtfFont::RtfFont(const QString& id, RtfFontKind kind, RtfFontPitch pitch, int charSet, int codePage,
                 const QString& name)
    : id(id)
    , kind(kind)
    , pitch(pitch)
    , charSet(charSet)
    , codePage(codePage)
    , name(name)
{
    // The bare names here mean the parameters, not the members. An empty string passes; only a
    // null one is refused.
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
