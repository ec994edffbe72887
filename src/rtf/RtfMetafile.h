// Draws the Windows metafiles that rich text carries as pictures (\wmetafile
// and \emfblip): each is turned into SVG by the library that reads its kind
// and drawn stretched over the size the text gives it, so a logo pasted in a
// Windows editor shows on screen, on paper and on the hall display.
#pragma once

#include "rtf/RtfEnums.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace RtfConversionTools {

class RtfMetafile {
public:
    // The picture drawn over `size` (in pixels of 1/96 inch) at a resolution
    // fit for print; a null image when the bytes are no metafile that draws.
    static QImage Render(RtfImageFormat format, const QByteArray& bytes, const QSizeF& size);

    // An empty frame of `size`, standing for a picture that does not draw.
    static QImage EmptyFrame(const QSizeF& size);

    // The SVG drawing of the metafile; empty when it cannot be read.
    static QByteArray SvgOfWmf(const QByteArray& bytes);
    static QByteArray SvgOfEmf(const QByteArray& bytes);
};

} // namespace RtfConversionTools
