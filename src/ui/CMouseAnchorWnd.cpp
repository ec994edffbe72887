/*
 * Scrolls an area from a timer while a small popup window holds the mouse and the keyboard. Each
 * tick reads the global cursor position and moves both scroll bars by what scrollFor returns. The
 * input handlers only raise ending_, and the next tick calls end(), which gives up the grabs and
 * closes the window.
 */
#include "ui/CMouseAnchorWnd.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

namespace {

constexpr int kSize = 32;
constexpr int kTickMs = 50;

} // namespace

CMouseAnchorWnd::CMouseAnchorWnd(QAbstractScrollArea* area, const QPoint& screenPoint)
    : QWidget(area, Qt::Popup | Qt::FramelessWindowHint), area_(area), origin_(screenPoint),
      horizontal_(area->horizontalScrollBar()->isVisible()), vertical_(area->verticalScrollBar()->isVisible())
{
    // Closing deletes the object, so it has to be created with new and not used after end().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize, kSize);
    setMask(QRegion(rect(), QRegion::Ellipse));
    move(screenPoint - QPoint(kSize / 2, kSize / 2));
    setCursor(horizontal_ && vertical_ ? Qt::SizeAllCursor : horizontal_ ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    show();
    // Qt lets only a visible widget grab the mouse, so show() has to come first.
    grabMouse();
    grabKeyboard();
    timer_ = startTimer(kTickMs);
}

QPoint CMouseAnchorWnd::scrollFor(const QPoint& screenPoint) const
{
    const QRect anchor(origin_ - QPoint(kSize / 2, kSize / 2), QSize(kSize, kSize));
    // Counts only the pixels outside the anchor. With the origin at x 100 the anchor spans 84 to
    // 115: a pointer at 165 is 50 beyond and scrolls 5 per tick, one at 120 is 5 beyond and
    // scrolls 0.
    auto beyond = [](int p, int low, int high) { return p < low ? p - low : (p > high ? p - high : 0); };
    return QPoint(horizontal_ ? beyond(screenPoint.x(), anchor.left(), anchor.right()) / 10 : 0,
        vertical_ ? beyond(screenPoint.y(), anchor.top(), anchor.bottom()) / 10 : 0);
}

void CMouseAnchorWnd::timerEvent(QTimerEvent*)
{
    if (ending_) {
        end();
        return;
    }
    const QPoint step = scrollFor(QCursor::pos());
    // A scroll bar limits setValue to its range, so the ends of the view need no check.
    area_->horizontalScrollBar()->setValue(area_->horizontalScrollBar()->value() + step.x());
    area_->verticalScrollBar()->setValue(area_->verticalScrollBar()->value() + step.y());
}

void CMouseAnchorWnd::end()
{
    if (timer_)
        killTimer(timer_);
    timer_ = 0;
    releaseMouse();
    releaseKeyboard();
    close();
}

void CMouseAnchorWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawEllipse(rect().center(), 3, 3);
}

void CMouseAnchorWnd::mousePressEvent(QMouseEvent*) { ending_ = true; }

void CMouseAnchorWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton)
        return;
    // A click without moving leaves panning on until the next click.
    const int slack = QApplication::styleHints()->startDragDistance();
    // The distance is the sum of both axes: 6 across and 5 down count as 11.
    if ((event->globalPosition().toPoint() - origin_).manhattanLength() > slack)
        ending_ = true;
}

void CMouseAnchorWnd::keyPressEvent(QKeyEvent*) { ending_ = true; }

void CMouseAnchorWnd::wheelEvent(QWheelEvent*) { ending_ = true; }
