// A rich text laid out once at a width, for an off-screen image: it tells the
// height the text needs and draws it at any vertical offset without laying it
// out again, so a scrolling item pays for the layout only when it renders.
#pragma once

#include <QPoint>
#include <memory>

class QPainter;
class QTextDocument;

class LaidOutText {
public:
    // Lays a copy of the document out as the rich-text box does when it draws
    // into an image: no margin, the image's resolution, wrapped at the width.
    LaidOutText(const QTextDocument& document, int width);
    ~LaidOutText();

    int height() const { return height_; }

    // Draws the text with its top-left corner at topLeft in units that the
    // scales turn into the painter's pixels, showing only what falls in
    // [0, clipHeight) of those units from topLeft's row 0.
    void Draw(QPainter& painter, QPoint topLeft, int clipHeight, double xScale = 1, double yScale = 1) const;

private:
    std::unique_ptr<QTextDocument> document_;
    int width_;
    int height_;
};
