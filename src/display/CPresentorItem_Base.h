// One rectangle of a display screen. The surface creates it, places it and
// keeps every mouse and keyboard event away from it: an item only paints
// itself, every pixel of it, and never has its background erased first.
#pragma once

#include "display/PresentorPicture.h"
#include "platform/WinTypes.h"

#include <QWidget>

class CPresentorItem_Base : public QWidget {
    Q_OBJECT
public:
    enum { BorderNone = 0, BorderLine = 1, BorderFrame = 2 };

    explicit CPresentorItem_Base(QWidget* parent = nullptr);

    // 1 text item, 2 image item: the type stored with the screen.
    virtual int GetItemType() const = 0;
    // Builds what the item needs inside itself, once; the surface calls it
    // after giving the item its place.
    virtual void CreateContent() { contentCreated_ = true; }
    bool IsContentCreated() const { return contentCreated_; }

    // The picture belongs to the item while set; clearing it or setting
    // another hands the previous one back to the caller.
    QImage ClearBackgroundImage(bool redraw);
    QImage SetBackgroundImage(const QImage& image);
    QImage SetBackgroundImage(const QImage& image, bool stretch, bool constrain);
    QImage GetBackgroundImage() const { return picture_.source(); }
    void SetImageStretch(bool stretch);
    bool GetImageStretch() const { return stretch_; }
    void SetImageConstrain(bool constrain);
    bool GetImageConstrain() const { return constrain_; }
    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return background_; }

    // Style 0 has no frame; styles 1 (a line) and 2 (dark top and left edges,
    // light right and bottom ones) take one pixel on every side.
    void SetBorder(int style, COLORREF color);
    int GetBorderStyle() const { return borderStyle_; }
    COLORREF GetBorderColor() const { return borderColor_; }
    COLORREF GetLightColor() const { return lightColor_; }

    // In the full-screen show a frame marks only an item that shows
    // something: an empty text box's frame is a guide for the designer.
    void SetInShow(bool inShow);

    // The area inside the frame, in the item's own coordinates.
    QRect clientRect() const { return contentsRect(); }
    QSize clientSize() const { return contentsRect().size(); }

protected:
    // What the item does once its picture, stretch, constrain or background
    // colour changed: a text item renders, an image item repaints.
    virtual void appearanceChanged() = 0;
    // The client area got another size (a resize, or a frame put on or off).
    virtual void clientSizeChanged() = 0;
    // Paints the dirty part of the client area; the painter's origin is the
    // client area's top-left corner and it is clipped to the client area.
    virtual void paintClient(QPainter& painter, const QRect& dirty) = 0;
    // Whether the item shows nothing of its own (a text box without text).
    virtual bool isBlank() const { return false; }

    void layoutPicture();
    // Takes the colour without the reaction to a change (the caller renders).
    void storeBackgroundColor(COLORREF color) { background_ = color; }
    const PresentorPicture& picture() const { return picture_; }
    bool fillsBackground() const { return fill_; }
    void fillOutside(QPainter& painter, const QRect& dirty, const QRect& covered) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintFrame(QPainter& painter) const;

    bool contentCreated_ = false;
    bool inShow_ = false;
    int borderStyle_ = BorderFrame;
    COLORREF borderColor_;
    COLORREF lightColor_;
    PresentorPicture picture_;
    bool stretch_ = true;
    bool constrain_ = true;
    bool fill_ = true; // the picture leaves part of the client area to the background colour
    COLORREF background_ = 0xFFFFFF;
};
