// The page display of the print preview: one or two pages of the printer's
// paper drawn at a zoom, the pages' contents drawn by the preview's owner on
// request (at every repaint), a page scroll bar while zoomed out, and the
// enlarged page scrolled while zoomed in. It measures with the printer: the
// owner's drawing code sees the printer's resolution and page size.
#pragma once

#include "ui/CPrintInfo.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <functional>

#include <memory>

class CDC;
class CPrintPreviewDlg;
class PreviewPaintDevice;
class QPrinter;

class CPrintPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum Zoom { ZoomOut = 0, ZoomMiddle = 1, ZoomIn = 2 };

    explicit CPrintPreview(CPrintPreviewDlg* dialog);
    ~CPrintPreview() override;

    // Page-margin guides in tenths of a millimetre: dotted red lines over the
    // preview pages, never printed.
    void SetMarginGuides(int left, int top, int right, int bottom, bool show);
    // On (the default): pages are drawn inside the printable area, shifted by
    // the printer's unprintable edge; off: from the corner of the whole sheet.
    void SetPhysicalOffsetShift(bool shift) { offsetShift_ = shift; }

    // Starts showing the owner's pages; false when preparing failed. Where
    // the owner leaves the page count unknown, the pages are counted while
    // idle after the first is shown.
    bool StartPreview();
    // Counts the pages still uncounted at once, asking between two rounds
    // whether to go on (with the pages found so far); false when stopped.
    bool CountAllPages(const std::function<bool(int pagesFound)>& goOn = {});
    // Ends the preview; tells the owner unless the record is only discarded.
    void EndPreview(bool tellOwner);
    void GoToPage(int page);
    void SetPagesShown(int pages);
    void SetZoom(int zoom, std::optional<QPoint> at = std::nullopt);

    CPrintInfo* previewInfo() const { return info_.get(); }
    int currentPage() const { return currentPage_; }
    int pagesShown() const { return pagesShown_; }
    int pagesShownZoomedOut() const { return pagesShownZoomedOut_; }
    int zoom() const { return zoom_; }
    bool landscape() const { return landscape_; }
    void setLandscape(bool landscape) { landscape_ = landscape; }
    // The page slots on the screen (viewport coordinates) after the last paint.
    QRect slotRect(int slot) const;

signals:
    // Paging, zoom or the page count changed: the toolbar follows.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Geometry {
        QSize available;
        double zoomedOutScale = 1; // page on screen at zoom 0, relative to its natural size
        double scale = 1; // current, relative to the natural size
        QRect pageRects[2];
        QSize content; // scrollable size while zoomed
    };
    void computeGeometry();
    double printerToScreen() const;
    QSize naturalPageSize() const;
    void updateScrollBars();
    void drawPage(QPainter& painter, int slot, int page);
    void drawMarginGuides(QPainter& painter, const QRect& page);
    int slotAt(const QPoint& point) const;
    // One round of counting; false when there is nothing more to count.
    bool countMorePages();
    // While the pages are counted, lays out the pages up to the one asked for.
    void countUpTo(int page);
    void countWhileIdle();

    CPrintPreviewDlg* dialog_;
    std::unique_ptr<CPrintInfo> info_;
    QImage measureImage_;
    std::unique_ptr<PreviewPaintDevice> measureDevice_;
    std::unique_ptr<CDC> previewDC_;
    int currentPage_ = 1;
    int pagesShown_ = 1;
    int pagesShownZoomedOut_ = 1;
    int zoom_ = ZoomOut;
    bool landscape_ = false;
    bool geometryKnown_ = false;
    Geometry geometry_;
    bool settingScrollBar_ = false;
    bool backPending_ = false;
    bool offsetShift_ = true;
    int run_ = 0; // the preview's starts, so that a restarted one stops the counting of the last
    bool showGuides_ = false;
    int guides_[4] = {0, 0, 0, 0};
    struct ShownPage {
        int page = 0;
        QImage image;
    };
    ShownPage shown_[2];
};
