// The inline style of one run of text in the HTML of a letter.
#pragma once

#include <QString>

namespace RtfConversionTools {

struct RtfHtmlStyle {
    QString foregroundColor;
    QString backgroundColor;
    QString fontFamily;
    QString fontSize;

    bool IsEmpty() const
    {
        return foregroundColor.isEmpty() && backgroundColor.isEmpty() && fontFamily.isEmpty() && fontSize.isEmpty();
    }
};

} // namespace RtfConversionTools
