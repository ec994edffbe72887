// The picture of a display item: the source as set, the copy that is shown
// (the source itself, or a scaled copy the item owns), and where it sits in
// the item's client area.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;

// Where a picture of imageSize goes in a client area of clientSize: stretched
// to fit keeping its proportions (constrain), stretched over the whole area,
// or at its own size; always centred, so it may stick out on every side.
QRect LayoutPicture(const QSize& clientSize, const QSize& imageSize, bool stretch, bool constrain);

class PresentorPicture {
public:
    bool isNull() const { return source_.isNull(); }
    const QImage& source() const { return source_; }
    QRect rect() const { return rect_; }

    // Forgets the picture and hands the source back; the next call gives a null image.
    QImage Clear();
    // Takes the picture (null for none) and hands back the one it replaces.
    QImage Set(const QImage& image);

    // Places the picture in the client area and makes the shown copy; answers
    // whether the picture leaves part of the area uncovered.
    bool Layout(const QSize& clientSize, bool stretch, bool constrain);
    // Copies the shown picture to its place; the painter's origin is the client area's.
    void Draw(QPainter& painter) const;

private:
    QImage source_;
    QImage shown_; // the source, or a scaled copy of it
    QRect rect_;
};
