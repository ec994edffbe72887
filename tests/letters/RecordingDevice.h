// A page of A4 at 72 dots per inch that draws nothing and records where each
// piece of text was drawn, so a test can check the places on a printed page
// in points.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

struct DrawnText {
    QString text;
    QRectF box; // device pixels: left, baseline less ascent, width, height
    double baseline = 0;
    QRectF visible; // the part of the box inside the painter's clip
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPath(const QPainterPath&) override { }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QPointF at = painter()->combinedTransform().map(p);
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRectF clip
            = painter()->hasClipping() ? painter()->combinedTransform().mapRect(painter()->clipBoundingRect()) : box;
        texts.push_back({item.text(), box, at.y(), box.intersected(clip)});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
};

class RecordingDevice : public QPaintDevice {
public:
    static constexpr int kWidth = 595;
    static constexpr int kHeight = 842;

    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnText>& texts() const { return engine_.texts; }
    // The boxes of the pieces of text that hold the word.
    std::vector<QRectF> find(const QString& word) const
    {
        std::vector<QRectF> boxes;
        for (const DrawnText& drawn : engine_.texts) {
            if (drawn.text.contains(word))
                boxes.push_back(drawn.box);
        }
        return boxes;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return kWidth;
        case PdmHeight:
            return kHeight;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable RecordingEngine engine_;
};
