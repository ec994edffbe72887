/*
 * Draws one cell of the grid, either a weekday caption or a day, and reports mouse input to its
 * parent. The setters store a value and request a repaint only if it changed, which lets the grid
 * set every cell on each refill at little cost. Painting goes through render into an off-screen
 * image: background and edge first, then the focus frame, the day numbers and the event lines. The
 * cell decides nothing about selection; it posts clicks and hovers, and the grid answers by
 * setting states.
 */
#include "calendar_window/CVEKCalendarChild.h"

#include "core/RegisteredMessages.h"
#include "ui/DrawingHelpers.h"
#include "ui/PrintedCellLines.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The gradient runs from a to b and back to a.
struct Shades {
    COLORREF a;
    COLORREF b;
};

Shades backgroundOf(bool header, bool inactive, int state)
{
    Shades s = header ? Shades {RGB(50, 150, 255), RGB(15, 135, 255)} : Shades {RGB(150, 200, 255), RGB(125, 190, 255)};
    // The order of the tests sets the priority: a blank cell ignores its state, which FillMonth
    // may have left over from an earlier month.
    if (inactive)
        return {AdjustColorHls(s.a, 30, -30), AdjustColorHls(s.b, 30, -30)};
    if (state == CVEKCalendarChild::Today) {
        const int luminance = header ? -40 : -50;
        return {AdjustColorHls(s.a, luminance, -luminance), AdjustColorHls(s.b, luminance, -luminance)};
    }
    // Unlike the other shades, this pair does not depend on header, so a selected day and its
    // caption look alike.
    if (state == CVEKCalendarChild::Selected)
        return {RGB(128, 128, 255), RGB(110, 110, 255)};
    return s;
}

QFont tahoma(CDC& dc, int height, double widthRatio)
{
    // A very low cell would compute a height of 0, so at least 1 is requested. A ratio of 0.5
    // gives a stretch of 100, the normal width, and 0.45 gives 90.
    QFont font = dc.CreateFont(std::max(height, 1), FW_BOLD, false, false, false, QStringLiteral("Tahoma"));
    // The face's own width is about half its height; narrower texts are condensed.
    font.setStretch(std::clamp(int(std::lround(widthRatio * 200)), 50, 200));
    return font;
}

// The thin sunken edge of a static control.
void drawStaticEdge(CDC& dc, const QRect& rect)
{
    dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(160, 160, 160)));
    dc.MoveTo(rect.left(), rect.bottom());
    dc.LineTo(rect.left(), rect.top());
    dc.LineTo(rect.right() + 1, rect.top());
    dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    // Starts one pixel below the top so that the grey corner stays grey.
    dc.MoveTo(rect.right(), rect.top() + 1);
    dc.LineTo(rect.right(), rect.bottom());
    dc.LineTo(rect.left(), rect.bottom());
}

} // namespace

CVEKCalendarChild::CVEKCalendarChild(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
    // cell, as its full-size image does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CVEKCalendarChild::repaintIfShown()
{
    // A hidden cell needs no request, since Qt paints it when it is shown.
    if (isVisible())
        update();
}

void CVEKCalendarChild::SetText(const QString& text, bool redraw)
{
    if (text == text_)
        return;
    text_ = text;
    // With redraw false the text is only stored and appears at the next paint.
    if (redraw)
        repaintIfShown();
}

void CVEKCalendarChild::SetEventText(const QString& text)
{
    if (text == eventText_)
        return;
    eventText_ = text;
    repaintIfShown();
}

void CVEKCalendarChild::SetInactive(bool inactive)
{
    if (inactive == inactive_)
        return;
    inactive_ = inactive;
    repaintIfShown();
}

void CVEKCalendarChild::SetMarked(bool marked)
{
    if (marked == marked_)
        return;
    marked_ = marked;
    repaintIfShown();
}

void CVEKCalendarChild::SetState(int state)
{
    if (state == state_)
        return;
    state_ = state;
    repaintIfShown();
}

void CVEKCalendarChild::SetFocusMark(bool marked)
{
    if (marked == focusMark_)
        return;
    focusMark_ = marked;
    repaintIfShown();
}

void CVEKCalendarChild::render(QPainter& painter) const
{
    CDC dc(&painter);
    QRect rect = this->rect();
    // The caption's gradient and text use a rectangle one pixel taller than the cell, while the
    // edge below keeps the true size.
    if (header_)
        rect.setBottom(rect.bottom() + 1);
    const Shades shades = backgroundOf(header_, inactive_, state_);
    const COLORREF stops[] = {shades.a, shades.b, shades.a};
    DrawGradientStops(&dc, rect, stops, 3);
    drawStaticEdge(dc, this->rect());
    // A blank cell still holds the texts of its former day; returning here keeps them off the
    // screen.
    if (inactive_)
        return;
    if (focusMark_) {
        // Saving and restoring keeps the dotted pen away from the drawing that follows.
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen paints one pixel beyond the rectangle's width and height, hence -3
        // against 2. In a cell 60 wide the frame covers 2 to 57, leaving two pixels free on each
        // side.
        painter.drawRect(this->rect().adjusted(2, 2, -3, -3));
        painter.restore();
    }

    dc.SetBkMode(TRANSPARENT);
    const COLORREF mainColor = state_ == Today ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const UINT rtl = rightToLeft_ ? DT_RTLREADING : 0;
    dc.SetTextColor(mainColor);
    if (header_) {
        dc.SelectFont(tahoma(dc, int(rect.height() * 0.4), 0.5));
        dc.DrawText(text_, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | rtl);
        return;
    }

    const int bandHeight = rect.height() / 4;
    const QRect band(rect.left() + 1, rect.top(), rect.width() - 2, bandHeight);
    dc.SelectFont(tahoma(dc, bandHeight, 0.5));
    // The grid joins the Hebrew numeral and the civil day with a tab. The numeral goes to the side
    // where reading starts, right in a right-to-left interface, and the civil day opposite. A text
    // without a tab is centred whole.
    const int tab = text_.indexOf(QLatin1Char('\t'));
    const UINT line = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (tab >= 0) {
        const UINT hebrewSide = rightToLeft_ ? (DT_RIGHT | DT_RTLREADING) : DT_LEFT;
        const UINT civilSide = rightToLeft_ ? DT_LEFT : (DT_RIGHT | DT_RTLREADING);
        dc.DrawText(text_.left(tab), band, line | hebrewSide);
        dc.DrawText(text_.mid(tab + 1), band, line | civilSide);
    } else {
        dc.DrawText(text_, band, line | DT_CENTER | rtl);
    }

    if (eventText_.isEmpty())
        return;
    COLORREF eventColor = mainColor;
    // Marked days have red events, except on the backgrounds of today and of a selected day, where
    // they are white. An unmarked selected day keeps black.
    if (state_ == Today || (marked_ && state_ == Selected))
        eventColor = RGB(255, 255, 255);
    else if (marked_)
        eventColor = RGB(238, 0, 0);
    dc.SetTextColor(eventColor);
    QRect lineRect(rect.left(), band.bottom() + 1, rect.width(), 0);
    // Has to precede eventLines, which measures with the font currently selected in dc.
    const int lineHeight = selectEventFont(dc);
    for (const QString& text : eventLines(dc, lineRect.top())) {
        // Lines that would start at or below the bottom edge are dropped.
        if (lineRect.top() >= rect.bottom())
            break;
        lineRect.setHeight(lineHeight);
        dc.DrawText(text, lineRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS | rtl);
        lineRect.translate(0, lineHeight);
    }
}

int CVEKCalendarChild::selectEventFont(CDC& dc) const
{
    dc.SelectFont(tahoma(dc, rect().height() / 5, 0.45));
    return dc.GetTextMetrics().tmHeight;
}

// Each event on a line of its own; a name wider than the cell goes on over
// the lines the events leave free below them, broken between words, and is
// cut only where no line is free.
QStringList CVEKCalendarChild::eventLines(CDC& dc, int top) const
{
    const QStringList events = eventText_.split(QStringLiteral("\r\n"));
    const QFontMetrics metrics(dc.GetFont(), dc.device());
    // In a cell 60 high with top at 15 and lines of 14, 45 / 14 leaves room for 3 lines. Two
    // events then leave 1 spare.
    const int room = (rect().bottom() + 1 - top) / std::max(metrics.height(), 1);
    int spare = room - int(events.size());
    QStringList lines;
    for (const QString& event : events) {
        const QStringList broken = PrintedCellLines(event, metrics, width());
        // Earlier events take the spare lines first. With 1 spare, a name broken in two uses it
        // up, while one needing three lines stays whole and is cut with an ellipsis by render.
        // With more events than room, spare is negative and nothing is broken.
        if (broken.size() > 1 && broken.size() - 1 <= spare) {
            lines << broken;
            spare -= int(broken.size()) - 1;
        } else {
            lines << event;
        }
    }
    return lines;
}

QStringList CVEKCalendarChild::shownEventLines() const
{
    // The canvas is never shown; it gives the text measurement a device. The top passed below, a
    // quarter of the height, equals the one render uses, so the lines match those computed for
    // painting.
    QImage canvas(size(), QImage::Format_RGB32);
    QPainter painter(&canvas);
    CDC dc(&painter);
    selectEventFont(dc);
    return eventLines(dc, rect().height() / 4);
}

void CVEKCalendarChild::paintEvent(QPaintEvent*)
{
    // One off-screen picture per paint, copied in one block: no flicker.
    QImage buffer(size(), QImage::Format_RGB32);
    {
        // The inner block ends this painter before the image is drawn to the screen.
        QPainter painter(&buffer);
        render(painter);
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void CVEKCalendarChild::postToGrid(UINT message)
{
    // wParam identifies the cell and lParam holds its place: column 5, row 3 gives 0x00050003.
    // Posting lets the mouse handler finish before the grid reacts.
    PostMessage(parent(), message, WPARAM(this), LPARAM((unsigned(column_) << 16) | unsigned(row_)));
}

void CVEKCalendarChild::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        postToGrid(WM_VEK_CHILD_CLICKED);
    QWidget::mousePressEvent(event);
}

void CVEKCalendarChild::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        postToGrid(WM_VEK_CHILD_DBLCLICKED);
    QWidget::mouseDoubleClickEvent(event);
}

void CVEKCalendarChild::enterEvent(QEnterEvent* event)
{
    // Once per entry: later moves inside the cell tell nothing new.
    if (!hoverTracking_) {
        hoverTracking_ = true;
        postToGrid(WM_VEK_CHILD_HOVER);
    }
    QWidget::enterEvent(event);
}

void CVEKCalendarChild::leaveEvent(QEvent* event)
{
    // Allows the next entry to post a hover again.
    hoverTracking_ = false;
    QWidget::leaveEvent(event);
}
