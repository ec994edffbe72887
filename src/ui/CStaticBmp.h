// A picture in a static control: member photos, the synagogue logo. A picture
// of the image kit is drawn smoothed and centred (cut equally on both sides
// when larger); a bitmap is copied to the corner, optionally with the colour of
// its top-left pixel left out.
#pragma once

#include "platform/Picture.h"
#include "platform/WinTypes.h"

#include <QLabel>

#include <memory>

class CStaticBmp : public QLabel {
    Q_OBJECT
public:
    explicit CStaticBmp(QWidget* parent = nullptr);
    ~CStaticBmp() override;

    // Takes the picture; -1 draws it at its own size.
    void SetImage(std::unique_ptr<Picture> image, int width = -1, int height = -1);
    void SetBitmap(const QImage& bitmap);
    void SetTransparentBitmap(const QImage& bitmap);

    const Picture* image() const { return image_.get(); }
    bool isTransparent() const { return transparent_; }
    COLORREF transparentColor() const { return key_; }

    // Colours owners reflect onto the control.
    bool useTextColor = false;
    COLORREF textColor = 0;
    bool useBackgroundBrush = false;
    COLORREF backgroundColor = 0x808080;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Picture> image_;
    QImage bitmap_;
    int width_ = -1;
    int height_ = -1;
    bool transparent_ = false;
    bool detectKey_ = false;
    COLORREF key_ = 0xFFFFFF;
};
