// A metafile as the text gave it, kept on the picture it was drawn into: the
// editor can show a metafile but cannot make one, so writing the text back
// gives the metafile's own bytes and sizes rather than a copy of the drawing.
#pragma once

#include "rtf/RtfEnums.h"

#include <QByteArray>
#include <optional>

class QTextImageFormat;

namespace RtfConversionTools {

class RtfVisualImage;

struct RtfKeptPicture {
    RtfImageFormat format = RtfImageFormat::Wmf;
    QByteArray bytes;
    int width = 0;
    int height = 0;
    int desiredWidth = 0; // twips
    int desiredHeight = 0; // twips
    int scaleWidthPercent = 100;
    int scaleHeightPercent = 100;

    static void Keep(QTextImageFormat& target, const RtfVisualImage& image, const QByteArray& bytes);
    // The picture kept on `format`, when it holds one.
    static std::optional<RtfKeptPicture> Of(const QTextImageFormat& format);
};

} // namespace RtfConversionTools
