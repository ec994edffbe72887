// The preview's device: it answers every question about its size and
// resolution as the printer would, while its painting lands in an image of
// the screen page. A page drawer measures fonts, points and millimetres with
// the printer's numbers and draws in printer pixels; the painter's scale
// takes them to the screen. So one drawing routine serves preview and paper.
#pragma once

#include <QPaintDevice>

class QImage;
class QPrinter;

class PreviewPaintDevice : public QPaintDevice {
public:
    PreviewPaintDevice(QImage* target, const QPrinter& printer);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;
    QPaintDevice* redirected(QPoint* offset) const override;

private:
    QImage* target_;
    int width_;
    int height_;
    int widthMM_;
    int heightMM_;
    int dpiX_;
    int dpiY_;
};
