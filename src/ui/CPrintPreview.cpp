/*
 * Lays out, paints and pages through a document whose contents are drawn by someone else, reached
 * by messages through the dialog. StartPreview creates the record info_ and a measuring context,
 * lets the owner prepare, and goes to the first page; from then on paintEvent asks the owner to
 * draw each visible page anew. Changes of page, zoom or window size mostly just clear
 * geometryKnown_ and request a repaint, and the next paint works out the page rectangles. If the
 * page count is unknown, counting rounds run from the event loop, or at once when a later page or
 * a print run needs them. info_ lives from StartPreview to EndPreview, so code that can run
 * outside that span tests it first.
 */
#include "ui/CPrintPreview.h"

#include "core/RegisteredMessages.h"
#include "platform/CDC.h"
#include "ui/CMouseAnchorWnd.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PreviewPaintDevice.h"
#include "ui/PrinterDefaults.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {

// The cursor over a page that can be zoomed: a magnifying glass, 32 x 32
// with its hot spot in the middle of the lens.
QCursor magnifierCursor()
{
    QPixmap glass(32, 32);
    glass.fill(Qt::transparent);
    QPainter painter(&glass);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same shape is drawn twice: the wider white strokes leave a rim around the black ones, so
    // the cursor shows on dark ground as well as on the white sheet.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(QPointF(9, 8), 6.5, 6.5);
    painter.drawLine(QPointF(14, 13), QPointF(22, 21));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QPointF(9, 8), 6.5, 6.5);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(14, 13), QPointF(21, 20));
    // The painter must let go of the pixmap before the cursor is made from it.
    painter.end();
    return QCursor(glass, 9, 8);
}

constexpr int kMargin = 8; // around the pages, screen pixels
// The shadow is part of a page rectangle's size. Code that needs the bare sheet takes these pixels
// off again.
constexpr int kPageShadow = 3;

QRect printableArea(const QPrinter& printer) { return QRect(0, 0, printer.width(), printer.height()); }

// The unprintable edge of the sheet, in printer pixels.
QPoint physicalOffset(const QPrinter& printer)
{
    // Both rectangles are taken at the printer's own resolution, so their difference is already in
    // the pixels the owner draws in.
    const QPageLayout layout = printer.pageLayout();
    const int resolution = printer.resolution();
    return layout.paintRectPixels(resolution).topLeft() - layout.fullRectPixels(resolution).topLeft();
}

QSize paperPixels(const QPrinter& printer) { return printer.pageLayout().fullRectPixels(printer.resolution()).size(); }

} // namespace

// The one-pixel image is never shown. It only gives the measuring device something to paint on,
// while the metrics come from the printer.
CPrintPreview::CPrintPreview(CPrintPreviewDlg* dialog)
    : QAbstractScrollArea(dialog), dialog_(dialog), measureImage_(1, 1, QImage::Format_RGB32)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Zoomed out, the scroll bar's value is a page number, so moving it turns the page.
    // settingScrollBar_ keeps the values set by the code itself from coming back here as page
    // changes.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (zoom_ == ZoomOut && !settingScrollBar_)
            GoToPage(value);
    });
}

CPrintPreview::~CPrintPreview() = default;

void CPrintPreview::SetMarginGuides(int left, int top, int right, int bottom, bool show)
{
    guides_[0] = left;
    guides_[1] = top;
    guides_[2] = right;
    guides_[3] = bottom;
    showGuides_ = show;
    viewport()->update();
}

bool CPrintPreview::StartPreview()
{
    // Every show starts afresh: page 1, zoomed out, one page.
    zoom_ = ZoomOut;
    // The count starts over as well: the new record made below knows no page count until the owner
    // supplies one.
    currentPage_ = 1;
    geometryKnown_ = false;
    info_ = std::make_unique<CPrintInfo>();
    info_->m_bPreview = true;
    // The null printer means that no print dialog is asked; the owner just fills in the page
    // range.
    if (!dialog_->prepareRecord(*info_, nullptr))
        return false;

    QPrinter& printer = PrinterDefaults::printer();
    measureDevice_ = std::make_unique<PreviewPaintDevice>(&measureImage_, printer);
    previewDC_ = std::make_unique<CDC>(measureDevice_.get(), CDC::Mode::MeasureOnly);
    // This must be set before the begin message, where the owner can lay out its pages for this
    // area.
    info_->m_rectDraw = printableArea(printer);
    dialog_->sendToOwner(WM_PREVIEW_BEGIN_PRINTING, WPARAM(previewDC_.get()), LPARAM(info_.get()));

    pagesShown_ = pagesShownZoomedOut_ = 1;
    // The bar's policy has to be settled first, because GoToPage reads it to learn whether there
    // is a page bar to keep in step. The owner may have set the page count during the begin
    // message.
    updateScrollBars();
    GoToPage(info_->m_nCurPage);
    landscape_ = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE;
    emit stateChanged();
    // A counting round still queued from an earlier start carries the old number and ends without
    // doing anything.
    ++run_;
    if (!info_->HasKnownPageCount())
        countWhileIdle();
    return true;
}

void CPrintPreview::countWhileIdle()
{
    // The zero timer runs one round per pass of the event loop, so painting and input get their
    // turn between rounds. The run number is copied into the lambda to be compared when the timer
    // fires.
    QTimer::singleShot(0, this, [this, run = run_] {
        if (run == run_ && countMorePages())
            countWhileIdle();
    });
}

// The owner lays out some more pages per call and answers nonzero while there are more to come.
// Counting ends when it sets the maximum page or answers zero.
bool CPrintPreview::countMorePages()
{
    if (!info_ || info_->HasKnownPageCount())
        return false;
    // The area is set afresh for each round, since the owner may have shrunk it during the last
    // one.
    info_->m_rectDraw = printableArea(PrinterDefaults::printer());
    const bool more = dialog_->sendToOwner(WM_PREVIEW_COUNT_PAGES, WPARAM(previewDC_.get()), LPARAM(info_.get())) != 0;
    if (!info_->HasKnownPageCount())
        return more;
    // The pages counted: the page shown says of how many, and the page bar appears.
    updateScrollBars();
    // GoToPage calls countUpTo, which calls this method, but the count is known by now, so the
    // loop there does not start again. The page is also clamped to the real last page.
    GoToPage(currentPage_);
    return false;
}

void CPrintPreview::countUpTo(int page)
{
    // The loop ends when the page is found, the count becomes known, the owner has no more pages,
    // or the preview is gone. info_ is tested again in each round because the owner's code runs in
    // between.
    while (info_ && !info_->HasKnownPageCount() && info_->m_nPagesFound < page && countMorePages()) { }
}

bool CPrintPreview::CountAllPages(const std::function<bool(int pagesFound)>& goOn)
{
    // goOn is asked only after rounds that leave something to count, and an empty goOn counts to
    // the end. The pages found before a stop stay in the record, so later counting continues from
    // there.
    while (countMorePages()) {
        if (goOn && info_ && !goOn(info_->m_nPagesFound))
            return false;
    }
    return true;
}

void CPrintPreview::EndPreview(bool tellOwner)
{
    // A second call finds no record and does nothing, so the owner hears of the end once for each
    // record.
    if (!info_)
        return;
    if (tellOwner) {
        // Painting leaves the last drawn slot's page in the record. With pages 3 and 4 on the
        // screen it holds 4, and the owner should get 3, the current page.
        info_->m_nCurPage = currentPage_;
        dialog_->sendToOwner(WM_PREVIEW_END_PRINTING, WPARAM(previewDC_.get()), LPARAM(info_.get()));
    }
    info_.reset();
    // The context was built on the measuring device, so it goes first.
    previewDC_.reset();
    measureDevice_.reset();
}

void CPrintPreview::updateScrollBars()
{
    // Changing a range or value makes the bar report a new value, which the constructor's handler
    // would take for the user turning the page.
    settingScrollBar_ = true;
    QScrollBar* vertical = verticalScrollBar();
    if (zoom_ == ZoomOut) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int minPage = info_->GetMinPage();
        const int maxPage = info_->GetMaxPage();
        // An unknown count is the largest int and fails the first test, so no page bar appears
        // until the pages are counted. A document of 32767 pages still gets a bar, one of 32768
        // does not, and neither does a single page.
        const bool pageBar = maxPage < 0x8000 && maxPage - minPage <= 32767 && maxPage != minPage;
        setVerticalScrollBarPolicy(pageBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        if (pageBar) {
            vertical->setTracking(false); // the page changes when the thumb is released
            vertical->setRange(minPage, maxPage);
            vertical->setSingleStep(1);
            // A tenth of the range, rounded up: for pages 1 to 25 this is (24 + 9) / 10 = 3 pages
            // per step.
            vertical->setPageStep(std::max((maxPage - minPage + 9) / 10, 1));
            vertical->setValue(currentPage_);
        }
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        vertical->setTracking(true);
        const QSize content = geometry_.content;
        const QSize view = viewport()->size();
        // Zoomed in, the values are pixels: the range is the part of the content that does not fit
        // the window, or 0 if all of it does.
        horizontalScrollBar()->setRange(0, std::max(content.width() - view.width(), 0));
        vertical->setRange(0, std::max(content.height() - view.height(), 0));
        horizontalScrollBar()->setPageStep(view.width());
        vertical->setPageStep(view.height());
        horizontalScrollBar()->setSingleStep(std::max(view.width() / 10, 1));
        vertical->setSingleStep(std::max(view.height() / 10, 1));
    }
    settingScrollBar_ = false;
}

void CPrintPreview::GoToPage(int page)
{
    if (!info_)
        return;
    // A page asked for while the pages are counted is shown as soon as it is
    // laid out, rather than stepped back from.
    const int shownSlots = zoom_ == ZoomOut ? pagesShown_ : 1;
    // The last visible slot must be laid out too: page 3 with two slots counts up to page 4.
    countUpTo(page + shownSlots - 1);
    if (!info_)
        return;
    // A page before the first or after the last found one ends at the nearest existing page.
    // GetLastPageFound is never below the minimum page, so the bounds given to clamp are in order.
    page = std::clamp(page, info_->GetMinPage(), info_->GetLastPageFound());
    currentPage_ = page;
    if (zoom_ == ZoomOut && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        settingScrollBar_ = true;
        verticalScrollBar()->setValue(page);
        settingScrollBar_ = false;
    }
    geometryKnown_ = false;
    viewport()->update();
    emit stateChanged();
}

void CPrintPreview::SetPagesShown(int pages)
{
    pagesShown_ = pagesShownZoomedOut_ = std::clamp(pages, 1, 2);
    // With an unknown count paintEvent leaves a page blank that is not found yet, so the second
    // page is laid out before the repaint.
    countUpTo(currentPage_ + pagesShown_ - 1);
    geometryKnown_ = false;
    viewport()->update();
    emit stateChanged();
}

double CPrintPreview::printerToScreen() const
{
    // The factor from printer pixels to screen pixels at life size: a 96 dpi screen and a 600 dpi
    // printer give 0.16, so a sheet 4960 pixels wide becomes 793.
    return double(logicalDpiX()) / PrinterDefaults::printer().logicalDpiX();
}

QSize CPrintPreview::naturalPageSize() const
{
    const QSize paper = paperPixels(PrinterDefaults::printer());
    const double factor = printerToScreen();
    return QSize(int(paper.width() * factor), int(paper.height() * factor));
}

void CPrintPreview::computeGeometry()
{
    Geometry g;
    g.available = viewport()->size();
    const QSize natural = naturalPageSize();
    const int pages = zoom_ == ZoomOut ? pagesShown_ : 1;
    // Two pages share the width with three margins, at both sides and between them: 800 pixels
    // leave (800 - 24) / 2 = 388 for each.
    const int width = pages == 2 ? (g.available.width() - 3 * kMargin) / 2 : g.available.width() - 2 * kMargin;
    const int height = g.available.height() - 2 * kMargin;
    // A window too small for a page gets empty rectangles, at which paintEvent stops. The test
    // also keeps the divisions below from dividing by zero.
    if (natural.isEmpty() || width <= 0 || height <= 0) {
        geometry_ = g;
        geometryKnown_ = true;
        return;
    }
    // The sheet is fitted to the height first, and then to the width if it would be too wide that
    // way.
    g.zoomedOutScale = double(height) / natural.height();
    if (natural.width() * g.zoomedOutScale > width)
        g.zoomedOutScale = double(width) / natural.width();
    const double r = g.zoomedOutScale;
    switch (zoom_) {
    case ZoomMiddle:
        // The middle step lies halfway between the fitted scale and the full zoom. A fitted scale
        // of 0.5 gives 0.75 and then 1.0; a page already enlarged to 1.5 gives 1.75 and then 2.0.
        g.scale = r < 1 ? (r + 1) / 2 : (3 * r - 1) / 2;
        break;
    case ZoomIn:
        g.scale = r < 1 ? 1.0 : 2 * r - 1;
        break;
    default:
        g.scale = r;
        break;
    }
    const QSize scaled(int(natural.width() * g.scale), int(natural.height() * g.scale));
    const QRect page(kMargin, kMargin, scaled.width() + kPageShadow, scaled.height() + kPageShadow);
    if (zoom_ == ZoomOut) {
        // The pages side by side with a margin between them, centred; in a
        // right-to-left window the first page is the right one.
        const int group = pages * page.width() + (pages - 1) * kMargin;
        // The page rectangle already starts at the margin, so the margin is taken off the centred
        // position again.
        const int left = std::max((g.available.width() - group) / 2, kMargin) - kMargin;
        const int top = std::max((g.available.height() - page.height()) / 2, kMargin) - kMargin;
        for (int i = 0; i < pages; ++i) {
            QRect placed = page.translated(left + i * (page.width() + kMargin), top);
            if (layoutDirection() == Qt::RightToLeft)
                placed.moveLeft(g.available.width() - placed.right() - 1);
            g.pageRects[i] = placed;
        }
    } else {
        g.content = page.size() + QSize(2 * kMargin, 2 * kMargin);
        // A page smaller than the window is centred in it.
        const int dx = std::max((g.available.width() - g.content.width()) / 2, 0);
        const int dy = std::max((g.available.height() - g.content.height()) / 2, 0);
        g.pageRects[0] = page.translated(dx, dy);
    }
    geometry_ = g;
    geometryKnown_ = true;
    // The scroll ranges are derived from geometry_.content, so they can be set only after the new
    // geometry is stored.
    if (zoom_ != ZoomOut)
        updateScrollBars();
}

QRect CPrintPreview::slotRect(int slot) const
{
    // Between a resize and the next paint there are no valid rectangles, so a click then hits no
    // page.
    if (slot < 0 || slot > 1 || !geometryKnown_)
        return {};
    QRect rect = geometry_.pageRects[slot];
    if (zoom_ != ZoomOut && rect.isValid())
        rect.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    return rect;
}

void CPrintPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (!info_)
        return;
    if (!geometryKnown_)
        computeGeometry();
    const int pages = zoom_ == ZoomOut ? pagesShown_ : 1;
    for (int slot = 0; slot < pages; ++slot) {
        const int page = currentPage_ + slot;
        if (page > info_->GetMaxPage())
            break;
        // UpdateContinuePrinting compares this page with the pages found, so the number has to be
        // set first.
        info_->m_nCurPage = page;
        info_->UpdateContinuePrinting();
        info_->m_rectDraw = printableArea(PrinterDefaults::printer());
        const QRect frame = slotRect(slot);
        if (!frame.isValid())
            break;
        const QRect sheet(frame.topLeft(), frame.size() - QSize(kPageShadow, kPageShadow));
        painter.fillRect(QRect(sheet.left() + kPageShadow, sheet.bottom() + 1, sheet.width(), kPageShadow),
            palette().color(QPalette::Shadow));
        painter.fillRect(QRect(sheet.right() + 1, sheet.top() + kPageShadow, kPageShadow, sheet.height()),
            palette().color(QPalette::Shadow));
        painter.fillRect(sheet, Qt::white);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        painter.drawRect(sheet.adjusted(-1, -1, 0, 0));
        if (!info_->m_bContinuePrinting) {
            // No such page: the first slot steps back to the last page that exists.
            if (slot == 0 && currentPage_ > 1 && !backPending_) {
                // Going back waits for the event loop instead of changing pages during a paint.
                // The flag keeps further repaints from queuing a second step, which would skip a
                // page.
                backPending_ = true;
                QTimer::singleShot(0, this, [this] {
                    backPending_ = false;
                    GoToPage(currentPage_ - 1);
                });
            }
            break;
        }
        drawPage(painter, slot, page);
        if (showGuides_)
            drawMarginGuides(painter, sheet);
    }
}

void CPrintPreview::drawPage(QPainter& painter, int slot, int page)
{
    const QRect frame = slotRect(slot);
    const QSize size = frame.size() - QSize(kPageShadow, kPageShadow);
    // While the pages go to the printer the owner has laid them out for it:
    // a sheet uncovered meanwhile shows what it showed.
    if (dialog_->IsPrinting()) {
        // The stored image is used only if it shows the same page at the same size; otherwise the
        // sheet stays white until printing is over.
        if (shown_[slot].page == page && shown_[slot].image.size() == size)
            painter.drawImage(frame.topLeft(), shown_[slot].image);
        return;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPrinter& printer = PrinterDefaults::printer();
    {
        // The inner block ends the painter and the device before the image they draw on is used.
        PreviewPaintDevice device(&image, printer);
        QPainter pagePainter(&device);
        pagePainter.setRenderHint(QPainter::Antialiasing);
        pagePainter.setRenderHint(QPainter::TextAntialiasing);
        pagePainter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The owner draws in printer pixels and this scale shrinks them to the sheet: 496 screen
        // pixels for a paper 4960 pixels wide give 0.1.
        const double scale = double(size.width()) / paperPixels(printer).width();
        pagePainter.scale(scale, scale);
        if (offsetShift_)
            pagePainter.translate(physicalOffset(printer));
        CDC dc(&pagePainter);
        info_->m_nCurPage = page;
        dialog_->sendToOwner(WM_PREVIEW_PRINT, WPARAM(&dc), LPARAM(info_.get()));
    }
    painter.drawImage(frame.topLeft(), image);
    // Kept for repaints during a print run, when the owner is not asked to draw for the screen.
    shown_[slot] = {page, image};
}

void CPrintPreview::drawMarginGuides(QPainter& painter, const QRect& sheet)
{
    const QPrinter& printer = PrinterDefaults::printer();
    const QSize paper = paperPixels(printer);
    const QPoint offset = offsetShift_ ? physicalOffset(printer) : QPoint();
    const QSize printable = offsetShift_ ? printableArea(printer).size() : paper;
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    // Distances from the paper's edges, in printer pixels.
    const double left = offset.x() + guides_[0] * dpiX / 254;
    const double top = offset.y() + guides_[1] * dpiY / 254;
    // What remains of the paper's width after the printable area and the left edge is the
    // unprintable edge on the right.
    const double right = (paper.width() - printable.width() - offset.x()) + guides_[2] * dpiX / 254;
    const double bottom = (paper.height() - printable.height() - offset.y()) + guides_[3] * dpiY / 254;
    const double sx = double(sheet.width()) / paper.width();
    const double sy = double(sheet.height()) / paper.height();
    QPen pen(QColor(255, 0, 0), 1, Qt::DotLine);
    painter.setPen(pen);
    const int x1 = sheet.left() + int(left * sx);
    const int x2 = sheet.right() - int(right * sx);
    const int y1 = sheet.top() + int(top * sy);
    const int y2 = sheet.bottom() - int(bottom * sy);
    painter.drawLine(sheet.left(), y1, sheet.right(), y1);
    painter.drawLine(sheet.left(), y2, sheet.right(), y2);
    painter.drawLine(x1, sheet.top(), x1, sheet.bottom());
    painter.drawLine(x2, sheet.top(), x2, sheet.bottom());
}

void CPrintPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    geometryKnown_ = false;
}

// No pixels are moved here; slotRect takes the scroll values into account at the next paint.
void CPrintPreview::scrollContentsBy(int, int) { viewport()->update(); }

void CPrintPreview::wheelEvent(QWheelEvent* event)
{
    // With Ctrl or Shift held the wheel does not scroll.
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        // An ignored event is passed on to the parent widget.
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

int CPrintPreview::slotAt(const QPoint& point) const
{
    for (int slot = 0; slot < 2; ++slot)
        if (slotRect(slot).contains(point))
            return slot;
    return -1;
}

void CPrintPreview::SetZoom(int zoom, std::optional<QPoint> at)
{
    if (!info_)
        return;
    const int slot = at ? std::max(slotAt(*at), 0) : 0;
    // Taken before the zoom changes, because slotRect answers for the current zoom and geometry.
    const QRect before = slotRect(slot);
    // The clicked point as a fraction of the page, to centre it after zooming.
    QPointF fraction(0.5, 0.5);
    if (at && before.isValid())
        fraction = QPointF(
            double(at->x() - before.left()) / before.width(), double(at->y() - before.top()) / before.height());
    // A click on the second of two pages makes that page the current one.
    const int page = currentPage_ + slot;
    zoom_ = std::clamp(zoom, int(ZoomOut), int(ZoomIn));
    if (zoom_ == ZoomOut) {
        pagesShown_ = pagesShownZoomedOut_;
        geometryKnown_ = false;
        // The bar changes from pixels back to page numbers before GoToPage sets its value.
        updateScrollBars();
        GoToPage(currentPage_);
        return;
    }
    pagesShown_ = 1;
    currentPage_ = std::min(page, info_->GetMaxPage());
    // Done at once instead of at the next paint: the scroll ranges must fit the new zoom before
    // the bars are set below.
    computeGeometry();
    const QRect page0 = geometry_.pageRects[0];
    const QPoint target(
        page0.left() + int(fraction.x() * page0.width()), page0.top() + int(fraction.y() * page0.height()));
    // The clicked point goes to the middle of the window as far as the range allows: a target at
    // 207 in a window 750 wide asks for -168, which the bar limits to 0.
    horizontalScrollBar()->setValue(target.x() - viewport()->width() / 2);
    verticalScrollBar()->setValue(target.y() - viewport()->height() / 2);
    viewport()->update();
    emit stateChanged();
}

void CPrintPreview::mousePressEvent(QMouseEvent* event)
{
    // The middle button pans while a scroll bar is shown (Ctrl or Shift: not).
    const bool scrollable = horizontalScrollBar()->isVisible() || verticalScrollBar()->isVisible();
    if (event->button() == Qt::MiddleButton && scrollable
        && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        new CMouseAnchorWnd(this, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    if (slotAt(point) < 0)
        return;
    // Clicks go round the three steps: fitted, middle, full, and back to fitted.
    SetZoom((zoom_ + 1) % 3, point);
}

void CPrintPreview::mouseMoveEvent(QMouseEvent* event)
{
    const bool overPage = slotAt(event->position().toPoint()) >= 0;
    static const QCursor magnifier = magnifierCursor();
    // At full zoom the next click zooms out, so the cursor is the plain arrow there.
    viewport()->setCursor(overPage && zoom_ != ZoomIn ? magnifier : QCursor(Qt::ArrowCursor));
    QAbstractScrollArea::mouseMoveEvent(event);
}
