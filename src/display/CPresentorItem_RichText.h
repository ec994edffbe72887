// A text item: rich text over an optional picture, scrolled up or down
// through the item when it is taller than the item (or always, when asked).
// A hidden rich-text box holds the text; a render lays it out and draws it
// into an off-screen image. Scrolling only moves that image (over a picture,
// draws the laid-out text into it again): the text is laid out only when the
// item renders.
#pragma once

#include "display/CPresentorItem_Base.h"
#include "platform/CDC.h"

#include <QTimer>

#include <memory>

class CRichTextBox;
class LaidOutText;

class CPresentorItem_RichText : public CPresentorItem_Base {
    Q_OBJECT
public:
    enum ScrollMode { ScrollAutomatic = 0, ScrollNever = 1, ScrollAlways = 2 };
    // Larger off-screen images are not made: such an item shows its background.
    static constexpr qint64 kMaxOffscreenBytes = qint64(1) << 30;
    static constexpr int kMaxOffscreenSide = 1 << 20;
    // A shorter interval would keep the event loop busy with ticks alone.
    static constexpr int kMinScrollInterval = 10;

    explicit CPresentorItem_RichText(QWidget* parent = nullptr);
    ~CPresentorItem_RichText() override;

    int GetItemType() const override { return 1; }
    void CreateContent() override;

    void Configure(const QString& rtf, COLORREF background, int scrollInterval, int scrollStep, int scrollMode,
        bool scrollDown, int borderStyle, COLORREF borderColor, double xScale = 1, double yScale = 1);
    void SetRtf(const QString& rtf);
    // The text is read back (GetRtf) and edited through the box.
    CRichTextBox* GetRichTextBox() const { return richText_; }

    // Lays the text out, decides on scrolling and paints the off-screen image.
    void Render();
    // The text laid out at the design width and drawn magnified by the factors
    // (the full-screen show with fitted text); renders when they change.
    void SetScale(double xScale, double yScale);
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }

    // The scroll settings as stored with the screen; a new mode or interval
    // takes effect at the next render (or StartScrolling).
    int GetScrollInterval() const { return scrollInterval_; }
    void SetScrollInterval(int milliseconds) { scrollInterval_ = milliseconds; }
    int GetScrollStep() const { return scrollStep_; }
    void SetScrollStep(int pixels) { scrollStep_ = pixels; }
    int GetScrollMode() const { return scrollMode_; }
    void SetScrollMode(int mode) { scrollMode_ = mode; }
    bool GetScrollDown() const { return scrollDown_; }
    void SetScrollDown(bool down) { scrollDown_ = down; }
    void StartScrolling();
    void StopScrolling();
    // Takes another mode at once: a scrolling item that should no longer
    // scroll stops at its start, a still one that now should starts moving
    // from where it stands.
    void ChangeScrollMode(int mode);

    bool IsRendered() const { return rendered_; }
    bool IsScrolling() const { return scrolling_; }
    int GetScrollOffset() const { return scrollOffset_; }
    int GetContentHeight() const { return contentHeight_; }
    // The running scroll timer's interval; 0 while not scrolling.
    int ScrollTimerInterval() const { return timer_.isActive() ? timer_.interval() : 0; }
    // One tick of the scroll timer: the next offset, and a repaint.
    void OnScrollTimer();

    // The offset after one step: moving up, the text has left once the offset
    // reaches the content height and comes back from below the bottom edge;
    // moving down, the other way round. A cycle is content + client height.
    static int NextScrollOffset(int offset, int step, bool down, int contentHeight, int clientHeight);

protected:
    bool isBlank() const override;
    void appearanceChanged() override { Render(); }
    void clientSizeChanged() override;
    void paintClient(QPainter& painter, const QRect& dirty) override;

private:
    bool scaled() const { return xScale_ != 1 || yScale_ != 1; }
    int measure();
    bool makeOffscreen(const QSize& size);
    void paintOffscreen();
    void paintBackdrop(const QSize& client);
    QRect scaledRect(const QRect& rect) const;

    CRichTextBox* richText_ = nullptr; // a hidden child
    std::unique_ptr<LaidOutText> layout_;
    CDC offscreen_;
    QImage backdrop_; // the ground and picture under a text over a picture
    bool rendered_ = false;
    double xScale_ = 1;
    double yScale_ = 1;
    int clientWidth_ = 0;
    int contentHeight_ = 0;
    bool scrolling_ = false;
    int scrollOffset_ = 0;
    QTimer timer_;
    int scrollInterval_ = 70;
    int scrollStep_ = 3;
    int scrollMode_ = ScrollAutomatic;
    bool scrollDown_ = false;
};
