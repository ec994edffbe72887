// A font of the document's font table.
#pragma once

#include "rtf/RtfEnums.h"

#include <QString>

namespace RtfConversionTools {

class RtfFont {
public:
    // Raises RtfException for a missing id or name or a negative charSet or codePage.
    RtfFont(const QString& id, RtfFontKind kind, RtfFontPitch pitch, int charSet, int codePage, const QString& name);

    QString id; // the font's control word with its number, "f0"
    RtfFontKind kind;
    RtfFontPitch pitch;
    int charSet; // the RTF character set number
    int codePage;
    QString name;

    friend bool operator==(const RtfFont&, const RtfFont&) = default;
};

// Whether the control word names a theme font (\flomajor .. \fbiminor),
// whose group in the font table holds a font like an \f group.
bool IsThemeFontWord(const QString& word);

} // namespace RtfConversionTools
