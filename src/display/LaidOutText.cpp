/*
 * Lays out a private copy of a document once and paints it at any offset and scale. The
 * constructor fixes the width and the height that Draw then relies on.
 */
#include "display/LaidOutText.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace {

// Measures with the metrics of the off-screen images the items draw into.
QPaintDevice* imageDevice()
{
    static QImage device(1, 1, QImage::Format_RGB32);
    return &device;
}

} // namespace

LaidOutText::LaidOutText(const QTextDocument& document, int width)
    : document_(document.clone())
    , width_(width)
{
    document_->documentLayout()->setPaintDevice(imageDevice());
    document_->setDocumentMargin(0);
    document_->setTextWidth(width);
    // Rounded up so that a fraction of a pixel does not cut the last line.
    height_ = int(std::ceil(document_->documentLayout()->documentSize().height()));
}

LaidOutText::~LaidOutText() = default;

void LaidOutText::Draw(QPainter& painter, QPoint topLeft, int clipHeight, double xScale, double yScale) const
{
    painter.save();
    // The rich-text box's scaled drawing rounds its scales to thousandths.
    if (xScale != 1 || yScale != 1)
        painter.scale(int(1000 * xScale) / 1000.0, int(1000 * yScale) / 1000.0);
    painter.translate(topLeft);
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip is in the document's own coordinates: at a top of -30 with a clipHeight of 100,
    // rows 30 to 130 are drawn.
    context.clip = QRectF(0, -topLeft.y(), width_, clipHeight);
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.setClipRect(context.clip, Qt::IntersectClip);
    document_->documentLayout()->draw(&painter, context);
    painter.restore();
}
