#include "platform/widgets/CBalloonHelp.h"

#include "platform/WindowMessages.h"
#include "platform/widgets/BalloonAccessible.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

const int kStem = 14; // height of the stem
const int kMargin = 8;
const int kRadius = 8;
const int kMaxTextWidth = 320;

QIcon standardIcon(int icon)
{
    QStyle* style = QApplication::style();
    switch (icon) {
    case IDI_ERROR:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case IDI_QUESTION:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case IDI_WARNING:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case IDI_INFORMATION:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
        return QIcon();
    }
}

} // namespace

UINT CBalloonHelp::destroyedMessage()
{
    static const UINT message = RegisterWindowMessage(QStringLiteral("BalloonHelp Destroyed"));
    return message;
}

CBalloonHelp* CBalloonHelp::LaunchBalloon(const QString& title, const QString& content, QPoint anchor, int icon,
    unsigned options, QWidget* parent, const QString& url, unsigned timeoutMs, QObject* notify)
{
    Q_UNUSED(url); // links are not shown; nothing in the program gives one
    auto* balloon = new CBalloonHelp(title, content, icon, options, parent);
    balloon->notify_ = notify ? notify : static_cast<QObject*>(parent);
    const QPoint globalAnchor = parent ? parent->mapToGlobal(anchor) : anchor;
    balloon->timeoutMs_ = timeoutMs;
    balloon->layoutAt(globalAnchor);
    balloon->watchItsWindow();
    balloon->show();
    if (timeoutMs > 0)
        balloon->timer_->start(int(timeoutMs));
    return balloon;
}

// A balloon is a window of its own, which the window manager does not stack:
// when it raises the balloon's window (activated again after a window over it
// closed, or after the language changed and the windows were made anew), the
// balloon would stay under it, gone long before its time.
void CBalloonHelp::watchItsWindow()
{
    if (QWidget* parent = parentWidget()) {
        watchedWindow_ = parent->window();
        watchedWindow_->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &CBalloonHelp::followFocus);
    }
}

// A balloon stands above every window: while the user is in another window
// of the program it would cover that window, and run out its time unread.
// It steps aside until its own window has the focus again, or the other
// window is gone, and then has the time it had left. Drop-down lists and
// menus of its own window leave it where it is.
void CBalloonHelp::followFocus(QWindow* now)
{
    if (closed_ || !watchedWindow_ || !now || now->type() == Qt::Popup || now->type() == Qt::ToolTip)
        return;
    if (now == watchedWindow_->windowHandle())
        comeBack();
    else
        stepAside(now);
}

void CBalloonHelp::stepAside(QWindow* over)
{
    if (!isVisible())
        return;
    awayLeftMs_ = timer_->isActive() ? std::max(1, timer_->remainingTime()) : 0;
    timer_->stop();
    steppedAside_ = true;
    hide();
    disconnect(awayWatch_);
    awayWatch_ = connect(over, &QWindow::visibleChanged, this, [this](bool shown) {
        if (!shown)
            comeBack();
    });
}

void CBalloonHelp::comeBack()
{
    if (!steppedAside_ || closed_ || !watchedWindow_ || !watchedWindow_->isVisible())
        return;
    steppedAside_ = false;
    disconnect(awayWatch_);
    show();
    raise();
    if (awayLeftMs_ > 0)
        timer_->start(awayLeftMs_);
}

bool CBalloonHelp::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Hide:
        // Its window closed: what it said is about a window no longer there.
        if (watched == watchedWindow_)
            closeBalloon();
        break;

    case QEvent::WindowActivate:
    case QEvent::ActivationChange:
    case QEvent::ZOrderChange:
    case QEvent::Show:
        // Once the event is handled, and again once the window manager has
        // surely done its own raising.
        if (isVisible()) {
            QTimer::singleShot(0, this, [this] { raise(); });
            QTimer::singleShot(250, this, [this] { raise(); });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CBalloonHelp::Postpone()
{
    steppedAside_ = false;
    timer_->stop();
    hide();
}

void CBalloonHelp::ShowAt(QPoint anchor)
{
    QWidget* parent = parentWidget();
    layoutAt(parent ? parent->mapToGlobal(anchor) : anchor);
    show();
    if (timeoutMs_ > 0)
        timer_->start(int(timeoutMs_));
}

CBalloonHelp::CBalloonHelp(const QString& title, const QString& content, int icon, unsigned options, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), title_(title), content_(content), icon_(icon),
      options_(options), timer_(new QTimer(this))
{
    InstallBalloonAccessibility();
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection((options & unRTL_LAYOUT) ? Qt::RightToLeft : Qt::LeftToRight);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &CBalloonHelp::closeBalloon);
}

void CBalloonHelp::layoutAt(QPoint globalAnchor)
{
    const bool rtl = options_ & unRTL_LAYOUT;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(font());
    const QFontMetrics fmBold(bold);
    const int iconSize = icon_ ? 16 : 0;
    const int closeSize = (options_ & unSHOW_CLOSE_BUTTON) ? 14 : 0;

    const QRect textBounds = fm.boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, content_);
    const int titleWidth = title_.isEmpty() ? 0 : fmBold.horizontalAdvance(title_);
    const int headWidth = iconSize + (iconSize && titleWidth ? 6 : 0) + titleWidth + (closeSize ? closeSize + 8 : 0);
    const int headHeight = std::max({iconSize, closeSize, title_.isEmpty() ? 0 : fmBold.height()});
    const int bodyWidth = std::max(headWidth,
        textBounds.width() + (title_.isEmpty() ? iconSize + (iconSize ? 6 : 0) + (closeSize ? closeSize + 8 : 0) : 0));
    const int innerWidth = std::max(bodyWidth, 40);
    const bool textBesideIcon = title_.isEmpty();
    const int innerHeight = textBesideIcon ? std::max(headHeight, textBounds.height())
                                           : headHeight + (content_.isEmpty() ? 0 : 4 + textBounds.height());
    const QSize bodySize(innerWidth + 2 * kMargin, innerHeight + 2 * kMargin);

    // Above the anchor (below when asked), unless it does not fit there.
    const QRect screen = (QGuiApplication::screenAt(globalAnchor) ? QGuiApplication::screenAt(globalAnchor)
                                                                  : QGuiApplication::primaryScreen())
                             ->availableGeometry();
    // A balloon that would leave the screen hangs below its anchor whatever
    // the options say: a message nobody can see is no message.
    const bool fitsAbove = globalAnchor.y() - bodySize.height() - kStem >= screen.top();
    const bool fitsBelow = globalAnchor.y() + bodySize.height() + kStem <= screen.bottom() + 1;
    below_ = (options_ & unHANG_BELOW) ? fitsBelow || !fitsAbove : !fitsAbove;
    const int total = bodySize.height() + kStem;
    body_ = QRect(QPoint(0, below_ ? kStem : 0), bodySize);

    // the stem sits a little in from the leading corner and the balloon is moved to put its tip on the anchor
    int left = rtl ? globalAnchor.x() - bodySize.width() + 24 : globalAnchor.x() - 24;
    left = std::clamp(left, screen.left(), std::max(screen.left(), screen.right() - bodySize.width()));
    stemX_ = std::clamp(globalAnchor.x() - left, kRadius + 2, bodySize.width() - kRadius - 2);
    int top = below_ ? globalAnchor.y() : globalAnchor.y() - total;
    top = std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - total));
    setGeometry(left, top, bodySize.width(), total);

    const QRect inner = body_.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const auto leading = [&](int x, int w) { return rtl ? inner.right() + 1 - (x - inner.left()) - w : x; };
    int x = inner.left();
    iconRect_ = icon_ ? QRect(leading(x, iconSize), inner.top(), iconSize, iconSize) : QRect();
    if (icon_)
        x += iconSize + 6;
    closeRect_ = closeSize
        ? QRect(rtl ? inner.left() : inner.right() + 1 - closeSize, inner.top(), closeSize, closeSize)
        : QRect();
    const int textRight = inner.right() + 1 - (closeSize ? closeSize + 8 : 0);
    titleRect_ = title_.isEmpty() ? QRect() : QRect(leading(x, textRight - x), inner.top(), textRight - x, headHeight);
    if (textBesideIcon)
        textRect_ = QRect(leading(x, textRight - x), inner.top(), textRight - x, innerHeight);
    else
        textRect_ = QRect(inner.left(), inner.top() + headHeight + 4, inner.width(), textBounds.height());

    setMask(QRegion(shape().toFillPolygon().toPolygon()).united(QRegion(body_.adjusted(kRadius, 0, -kRadius, 0))));
}

QPainterPath CBalloonHelp::shape() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(body_).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    QPolygonF stem;
    const double base = below_ ? body_.top() + 1 : body_.bottom();
    const double tip = below_ ? 0 : height() - 1;
    const bool rtl = options_ & unRTL_LAYOUT;
    stem << QPointF(stemX_, tip) << QPointF(stemX_ + (rtl ? -4 : 4), base) << QPointF(stemX_ + (rtl ? -18 : 18), base);
    QPainterPath stemPath;
    stemPath.addPolygon(stem);
    stemPath.closeSubpath();
    return path.united(stemPath);
}

void CBalloonHelp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0xff, 0xff, 0xf4));
    fill.setColorAt(1, QColor(0xff, 0xf8, 0xdc));
    p.setPen(QPen(QColor(0x76, 0x76, 0x76), 1));
    p.setBrush(fill);
    p.drawPath(shape());

    if (icon_)
        standardIcon(icon_).paint(&p, iconRect_);
    const bool rtl = options_ & unRTL_LAYOUT;
    const int align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    p.setPen(QColor(0x1b, 0x1b, 0x1b));
    if (!title_.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(titleRect_, align | Qt::AlignVCenter, title_);
        p.setFont(font());
    }
    p.drawText(textRect_, align | Qt::AlignTop | Qt::TextWordWrap, content_);
    if (!closeRect_.isNull()) {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.4));
        const QRectF x = QRectF(closeRect_).adjusted(3.5, 3.5, -3.5, -3.5);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
}

// Told once the showing's caller is done with it: a balloon held back at once
// (launched before its window shows) is told when it does show.
void CBalloonHelp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible())
                AnnounceBalloon(this);
        },
        Qt::QueuedConnection);
}

void CBalloonHelp::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CBalloonHelp::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if ((options_ & unCLOSE_ON_LBUTTON_UP) || closeRect_.adjusted(-2, -2, 2, 2).contains(p))
        closeBalloon();
}

void CBalloonHelp::CloseBalloonsAt(QWidget* anchor)
{
    for (CBalloonHelp* earlier : anchor->findChildren<CBalloonHelp*>(Qt::FindDirectChildrenOnly))
        earlier->closeBalloon();
}

void CBalloonHelp::closeBalloon()
{
    if (closed_)
        return;
    closed_ = true;
    timer_->stop();
    if (notify_)
        ::PostMessage(notify_, destroyedMessage(), 0, 0);
    close();
}
