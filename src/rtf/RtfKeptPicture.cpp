/*
 * Stores a picture's original bytes, format and measures as custom properties on a Qt image
 * format, and reads them back. Keep and Of share the property ids below, so a value must be
 * written and read under the same id.
 */
#include "rtf/RtfKeptPicture.h"

#include "rtf/RtfVisual.h"

#include <QTextFormat>

namespace RtfConversionTools {

namespace {

enum Property {
    // Counting starts above UserProperty, clear of Qt's own ids, and the other seven ids follow
    // one by one; other custom properties must stay outside this range.
    KeptFormat = QTextFormat::UserProperty + 0x4D46,
    KeptBytes,
    KeptWidth,
    KeptHeight,
    KeptDesiredWidth,
    KeptDesiredHeight,
    KeptScaleWidth,
    KeptScaleHeight,
};

} // namespace

void RtfKeptPicture::Keep(QTextImageFormat& target, const RtfVisualImage& image, const QByteArray& bytes)
{
    target.setProperty(KeptFormat, int(image.format));
    target.setProperty(KeptBytes, bytes);
    target.setProperty(KeptWidth, image.width);
    target.setProperty(KeptHeight, image.height);
    target.setProperty(KeptDesiredWidth, image.desiredWidth);
    target.setProperty(KeptDesiredHeight, image.desiredHeight);
    target.setProperty(KeptScaleWidth, image.scaleWidthPercent);
    target.setProperty(KeptScaleHeight, image.scaleHeightPercent);
}

std::optional<RtfKeptPicture> RtfKeptPicture::Of(const QTextImageFormat& format)
{
    // Format and bytes mark a kept picture. A missing measure does not fail: intProperty gives 0
    // for it.
    if (!format.hasProperty(KeptFormat) || !format.hasProperty(KeptBytes))
        return std::nullopt;
    RtfKeptPicture kept;
    kept.format = RtfImageFormat(format.intProperty(KeptFormat));
    kept.bytes = format.property(KeptBytes).toByteArray();
    kept.width = format.intProperty(KeptWidth);
    kept.height = format.intProperty(KeptHeight);
    kept.desiredWidth = format.intProperty(KeptDesiredWidth);
    kept.desiredHeight = format.intProperty(KeptDesiredHeight);
    kept.scaleWidthPercent = format.intProperty(KeptScaleWidth);
    kept.scaleHeightPercent = format.intProperty(KeptScaleHeight);
    return kept;
}

} // namespace RtfConversionTools
