/*
 * Answers size and resolution questions with the printer's numbers, copied once at construction,
 * while the paint engine and redirection come from the target image. That image is held by plain
 * pointer and must outlive the device.
 */
#include "ui/PreviewPaintDevice.h"

#include <QImage>
#include <QPrinter>

PreviewPaintDevice::PreviewPaintDevice(QImage* target, const QPrinter& printer)
    : target_(target), width_(printer.width()), height_(printer.height()), widthMM_(printer.widthMM()),
      heightMM_(printer.heightMM()), dpiX_(printer.logicalDpiX()), dpiY_(printer.logicalDpiY())
{
}

QPaintEngine* PreviewPaintDevice::paintEngine() const { return target_->paintEngine(); }

QPaintDevice* PreviewPaintDevice::redirected(QPoint* offset) const
{
    // A zero offset lands the painting unshifted on the image; the caller may pass null.
    if (offset)
        *offset = QPoint();
    return target_;
}

int PreviewPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        return widthMM_;
    case PdmHeightMM:
        return heightMM_;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return dpiX_;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return dpiY_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    // Depth and colour count describe the image, where the pixels really go.
    case PdmDepth:
        return target_->depth();
    case PdmNumColors:
        return target_->colorCount();
    default:
        return 0;
    }
}
