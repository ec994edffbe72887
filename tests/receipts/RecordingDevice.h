// A page of a given size and resolution that keeps what is drawn on it: each
// text with where it starts, where its ink lies, in which colour and inside
// which clip, and each rectangle. Tests read the geometry of printed pages
// from it without rasterising them.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <QFontMetricsF>
#include <QTextItem>

#include <memory>
#include <optional>
#include <vector>

// Stands in for a printer page: a QPainter opened on it sends its calls to the nested engine,
// which stores texts and rectangles in the public lists instead of drawing them. The engine
// follows the painter's pen, transform and clip, and maps each shape to device pixels as it is
// recorded. Positions therefore compare directly, whatever transform was active. The lists grow
// until clear is called, in the order of drawing.
class RecordingDevice : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF at; // the baseline start, in device pixels
        QColor colour;
        QTransform transform;
        QRectF ink; // the glyphs' tight bounds, in device pixels
        QRectF line; // the advance by the font's ascent and descent: room any letter may take
        std::optional<QRectF> clip; // the box the text is cut to, when it is cut to one
    };

    // The engine gets a pointer back to this device and merely stores it here, so it does no harm
    // that the device is still being built.
    RecordingDevice(QSize size, int dpi) : size_(size), dpi_(dpi), engine_(std::make_unique<Engine>(this)) { }
    ~RecordingDevice() override = default;

    QPaintEngine* paintEngine() const override { return engine_.get(); }

    std::vector<Text> texts;
    std::vector<QRectF> rects;

    // The recorded texts that contain the text.
    std::vector<Text> find(const QString& text) const
    {
        // The matches are copies, so they stay valid after clear or further drawing.
        std::vector<Text> found;
        for (const Text& t : texts)
            if (t.text.contains(text))
                found.push_back(t);
        return found;
    }
    std::vector<Text> findExact(const QString& text) const
    {
        std::vector<Text> found;
        for (const Text& t : texts)
            if (t.text == text)
                found.push_back(t);
        return found;
    }
    // Empties the two lists and nothing else; the pen, transform and clip are kept by the engine.
    void clear()
    {
        texts.clear();
        rects.clear();
    }

protected:
    // QPainter and the font classes ask here for size and resolution, so text is laid out as on a
    // real page of this dpi.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // Pixels to millimetres, cut to a whole number: 827 pixels at 100 dpi are 827 * 25.4 /
            // 100 = 210.06, so 210.
            return int(size_.width() * 25.4 / dpi_);
        case PdmHeightMM:
            return int(size_.height() * 25.4 / dpi_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0xFFFFFF;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale; the value stands for 1, in line
            // with the case above.
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming all features keeps QPainter from emulating any of them, so transforms and clips
        // arrive as state and shapes in logical coordinates.
        explicit Engine(RecordingDevice* device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Only the parts flagged as changed hold news, so the rest keeps its last value. The
        // transform is taken over before the clip, because the clip box is mapped with it.
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyPen)
                pen_ = state.pen();
            if (state.state() & DirtyTransform)
                transform_ = state.transform();
            if (state.state() & (DirtyClipRegion | DirtyClipPath)) {
                // A clip is reduced to its bounding box, also when it comes as a path.
                const QRectF box = (state.state() & DirtyClipRegion) ? QRectF(state.clipRegion().boundingRect())
                                                                     : state.clipPath().boundingRect();
                // No clip and an empty box are both recorded as not clipped.
                if (state.clipOperation() == Qt::NoClip || box.isEmpty())
                    clip_.reset();
                else
                    clip_ = transform_.mapRect(box);
            }
            if ((state.state() & DirtyClipEnabled) && !state.isClipEnabled())
                clip_.reset();
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // The tight bounds are relative to the baseline start, hence the shift by p.
            const QRectF ink = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(p);
            // Reaches from the ascent above the baseline to the descent below it: at p (100, 200)
            // with ascent 10, descent 3 and width 40 it is the box (100, 190, 40, 13).
            const QRectF line(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            device_->texts.push_back({item.text(), transform_.map(p), pen_.color(), transform_,
                transform_.mapRect(ink), transform_.mapRect(line), clip_});
        }
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                device_->rects.push_back(transform_.mapRect(rects[i]));
        }
        void drawRects(const QRect* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                device_->rects.push_back(transform_.mapRect(QRectF(rects[i])));
        }
        // Paths, polygons, lines and pictures are swallowed, so they leave no trace in the lists.
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
        void drawLines(const QLineF*, int) override { }
        void drawLines(const QLine*, int) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
        Type type() const override { return QPaintEngine::User; }

    private:
        // Not owned: the device owns the engine and so outlives it.
        RecordingDevice* device_;
        QPen pen_;
        QTransform transform_;
        std::optional<QRectF> clip_;
    };

    QSize size_;
    int dpi_;
    std::unique_ptr<Engine> engine_;
};
