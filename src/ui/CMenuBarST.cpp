/*
 * Draws a menu bar into an off-screen buffer and opens its items by mouse, arrow keys or Alt.
 * RenderBar() measures the items and draws the plain bar; the hot or open item is painted over it,
 * and paintEvent() copies the buffer. OpenItem() runs a command, selects an item without a
 * drop-down, or passes to trackDropDown(). While a drop-down shows, the application-wide event
 * filter sees its keys and mouse events first. Moving to another item sets pending_ and closes the
 * menu; endTracking() then starts the timer that opens the next.
 */
#include "ui/CMenuBarST.h"

#include "ui/CWndMenuST.h"
#include "ui/DCTools.h"
#include "ui/DrawingHelpers.h"
#include "ui/HebrewKeyboard.h"
#include "ui/SystemColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr int kTextInset = 6;
constexpr int kItemPadding = 16;
constexpr int kShadowWidth = 4;
constexpr int kPendingDelayMs = 50;

// The soft shadow right of a pressed item: per column from the trailing edge
// inwards, the first row (from the item's top) and its percentages, each
// later row taking the last one; rows run to the bottom plus the extra.
struct ShadowColumn {
    int firstRow;
    int steps;
    int percents[4];
    int extraRows;
};
// For an item 20 high in a bar of that height, the last entry, the innermost column, darkens row 4
// to 93%, row 5 to 88%, row 6 to 83% and rows 7 to 19 to 78%.
constexpr ShadowColumn kShadow[kShadowWidth] = {
    {6, 1, {93}, 1},
    {5, 2, {93, 88}, 1},
    {4, 3, {93, 88, 83}, 0},
    {4, 4, {93, 88, 83, 78}, -1},
};

} // namespace

CMenuBarST::CMenuBarST(QWidget* parent)
    : QWidget(parent), startColor_(GetSysColor(COLOR_BTNFACE)), endColor_(AdjustColorHls(startColor_, 30, 30)),
      hotColor_(AdjustColorHls(GetSysColor(COLOR_HIGHLIGHT), 70, -57))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    buffer_.setBackgroundMode(TRANSPARENT);
    CWndMenuST::InstallHook();
    // Alt must work wherever the focus is, and the open menu's events belong to other widgets, so
    // the filter sits on the application.
    qApp->installEventFilter(this);
}

CMenuBarST::~CMenuBarST()
{
    if (trackedBar_ == this) {
        trackedBar_ = nullptr;
        closeDropDown();
    }
}

void CMenuBarST::SetMenu(CMenu menu)
{
    // The drop-down may belong to the menu that the assignment destroys, so it is closed first.
    // The three indexes are reset because they count the old menu's items.
    closeDropDown();
    menu_ = std::move(menu);
    hot_ = open_ = pending_ = -1;
}

QSize CMenuBarST::sizeHint() const { return QSize(200, fontMetrics().height() + 8); }

QRect CMenuBarST::itemRect(int index) const
{
    return index >= 0 && index < itemCount() ? itemRects_[std::size_t(index)] : QRect();
}

bool CMenuBarST::hasDropDown(int index) const { return menu_.GetSubMenu(index).IsMenu(); }

int CMenuBarST::itemAt(const QPoint& point) const
{
    for (int i = 0; i < itemCount(); ++i)
        if (itemRects_[std::size_t(i)].contains(point))
            return i;
    return -1;
}

// The count must not be 0, which callers ensure by asking for more than one item. With 5 items,
// forward from 4 gives 0 and back from 0 gives 4; right to left, the left key goes forward.
int CMenuBarST::neighbour(int index, bool leftKey) const
{
    const int count = itemCount();
    const bool forward = rightToLeft_ ? leftKey : !leftKey;
    return forward ? (index + 1) % count : (index + count - 1) % count;
}

// The character after the first '&' of the item's text; "&&" is no mnemonic.
QChar CMenuBarST::mnemonicOf(int index) const
{
    const QString text = menu_.GetMenuString(UINT(index), MF_BYPOSITION);
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size() || text[amp + 1] == QLatin1Char('&'))
        return QChar();
    return text[amp + 1];
}

// ---- painting

void CMenuBarST::RenderBar()
{
    if (!buffer_.Create(this))
        return;
    CDC& dc = buffer_;
    const QRect client = rect();
    if (gradient_)
        DrawGradientFill(&dc, client.adjusted(-1, -1, 1, 1), startColor_, endColor_, 0);
    else
        dc.FillSolidRect(client, startColor_);

    // Rebuilt along with the picture, so that hit testing matches what is drawn. A text 34 wide
    // makes an item of 50: left to right the first covers 0 to 49, and right to left in a bar 400
    // wide it covers 350 to 399.
    itemRects_.clear();
    dc.SelectFont(font());
    const int count = menu_.IsMenu() ? menu_.GetMenuItemCount() : 0;
    int x = rightToLeft_ ? client.width() : 0;
    for (int i = 0; i < count; ++i) {
        QRect measured(0, 0, 0, client.height());
        const UINT format = DT_SINGLELINE | DT_VCENTER | (rightToLeft_ ? DT_RIGHT | DT_RTLREADING : 0);
        dc.DrawText(menu_.GetMenuString(UINT(i), MF_BYPOSITION), measured, format | DT_CALCRECT);
        const int width = measured.width() + kItemPadding;
        itemRects_.push_back(
            rightToLeft_ ? QRect(x - width, 0, width, client.height()) : QRect(x, 0, width, client.height()));
        x += rightToLeft_ ? -width : width;
        drawItemText(dc, i);
    }
}

void CMenuBarST::drawItemText(CDC& dc, int index)
{
    const QRect item = itemRects_[std::size_t(index)];
    const QRect text = rightToLeft_ ? item.adjusted(0, 0, -kTextInset, 0) : item.adjusted(kTextInset, 0, 0, 0);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_MENUTEXT));
    dc.SelectFont(font());
    const UINT format = DT_SINGLELINE | DT_VCENTER | (rightToLeft_ ? DT_RIGHT | DT_RTLREADING : DT_LEFT);
    dc.DrawText(menu_.GetMenuString(UINT(index), MF_BYPOSITION), text, format);
}

void CMenuBarST::DrawHotItem()
{
    if (hot_ < 0 || hot_ >= itemCount() || !buffer_.isValidBuffer())
        return;
    {
        DCTools::CSelectPen pen(buffer_, PS_SOLID, 1, RGB(0, 0, 0));
        DCTools::CSelectBrush brush(buffer_, hotColor_);
        buffer_.Rectangle(itemRects_[std::size_t(hot_)]);
    }
    drawItemText(buffer_, hot_);
}

// RenderBar() has to run just before: the shadow darkens pixels already in the buffer, so a second
// pass over the same picture would darken them twice. The frame stops 4 columns short to leave
// room for the shadow.
void CMenuBarST::DrawOpenItem()
{
    if (open_ < 0 || open_ >= itemCount() || !buffer_.isValidBuffer())
        return;
    const QRect item = itemRects_[std::size_t(open_)];
    {
        DCTools::CSelectPen pen(buffer_, PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
        DCTools::CSelectBrush brush(buffer_, AdjustColorHls(startColor_, 20, 0));
        buffer_.Rectangle(rightToLeft_ ? item.adjusted(kShadowWidth, 0, 0, 0) : item.adjusted(0, 0, -kShadowWidth, 0));
    }
    shadeTrailingColumns(buffer_, item);
    drawItemText(buffer_, open_);
}

void CMenuBarST::shadeTrailingColumns(CDC& dc, const QRect& item)
{
    const int top = item.top();
    const int bottom = item.top() + item.height(); // exclusive, as the rows are counted
    for (int c = 0; c < kShadowWidth; ++c) {
        const ShadowColumn& column = kShadow[c];
        // Right to left the shadow falls on the columns just inside the left edge.
        const int x = rightToLeft_ ? item.left() + 1 + c : item.right() - c;
        int row = top + column.firstRow;
        int percent = 0;
        for (int step = 0; row <= bottom + column.extraRows; ++row, ++step) {
            if (step < column.steps)
                percent = column.percents[step];
            if (row < 0 || row >= height())
                continue;
            const COLORREF c0 = dc.GetPixel(x, row);
            if (c0 == 0xFFFFFFFF)
                continue;
            dc.SetPixel(x, row,
                RGB(GetRValue(c0) * percent / 100, GetGValue(c0) * percent / 100, GetBValue(c0) * percent / 100));
        }
    }
}

void CMenuBarST::RedrawBar()
{
    RenderBar();
    update();
}

void CMenuBarST::paintEvent(QPaintEvent* event)
{
    // Checked before Create(), which makes the buffer valid at the new size and would hide that
    // nothing is drawn in it yet.
    const bool fresh = !buffer_.isValidBuffer() || buffer_.width() != width() || buffer_.height() != height();
    if (!buffer_.Create(this))
        return;
    if (fresh)
        RenderBar();
    QPainter painter(this);
    painter.drawImage(event->rect(), *buffer_.image(), event->rect());
}

// ---- opening items

void CMenuBarST::postItemCommand(int index) { PostCommand(parentWidget(), menu_.GetMenuItemID(index)); }

// skipToDropDown moves on to the first item from index that has a drop-down (Alt); selectOnly
// marks a plain command item without running it (arrows, mouse moves, the timer). With neither,
// such an item posts its command at once.
void CMenuBarST::OpenItem(int index, bool skipToDropDown, bool selectOnly)
{
    const int count = menu_.IsMenu() ? menu_.GetMenuItemCount() : 0;
    if (index < 0 || index >= count)
        return;
    // Opening the open item again closes its drop-down, or runs the command of an item that was
    // only selected, which is how Enter in keyPressEvent() works.
    if (index == open_) {
        hot_ = open_ = -1;
        if (hasDropDown(index))
            closeDropDown();
        else
            postItemCommand(index);
        RedrawBar();
        return;
    }
    if (skipToDropDown) {
        while (index < count && !hasDropDown(index))
            ++index;
        if (index == count)
            return;
    } else if (!hasDropDown(index) && !selectOnly) {
        hot_ = open_ = -1;
        RedrawBar();
        tracking_ = false;
        postItemCommand(index);
        return;
    }
    open_ = index;
    hot_ = -1;
    RenderBar();
    DrawOpenItem();
    update();
    if (!hasDropDown(index)) {
        // Selected only: pressed until Enter, a click, an arrow or the focus leaves.
        tracking_ = false;
        takeFocus();
        return;
    }
    trackDropDown(index);
}

// Returns as soon as the menu shows; the rest happens in endTracking(). trackedMenu_ must be set
// before Popup(), because focusOutEvent() uses it to tell that the focus went only to the menu.
void CMenuBarST::trackDropDown(int index)
{
    tracking_ = true;
    savedClient_ = rect();
    takeFocus();
    trackedBar_ = this;
    CMenu dropDown = menu_.GetSubMenu(index);
    trackedMenu_ = dropDown.handle();
    connect(
        trackedMenu_, &QMenu::aboutToHide, this,
        [this] {
            // Let the menu finish closing (and its command go out) first.
            QMetaObject::invokeMethod(this, &CMenuBarST::endTracking, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    const QRect item = itemRect(index);
    // QRect::right() is the last pixel inside, hence the + 1. Right to left, an item over 350 to
    // 399 gives x = 400, and a menu 120 wide then starts at 280.
    const QPoint corner = mapToGlobal(
        rightToLeft_ ? QPoint(item.right() + 1, item.bottom() + 1) : QPoint(item.left(), item.bottom() + 1));
    dropDown.Popup(
        rightToLeft_ ? TPM_RIGHTALIGN | TPM_LAYOUTRTL : TPM_LEFTALIGN, corner.x(), corner.y(), parentWidget());
}

void CMenuBarST::endTracking()
{
    if (trackedBar_ == this)
        trackedBar_ = nullptr;
    trackedMenu_ = nullptr;
    // The bar is changing items: the old one stays drawn as open and the focus isn't given back
    // until the timer opens the next.
    if (pending_ >= 0) {
        pendingTimer_.start(kPendingDelayMs, this);
        return;
    }
    hot_ = open_ = -1;
    RedrawBar();
    restoreFocus();
}

void CMenuBarST::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != pendingTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // The timer would repeat, so it is stopped. If SetMenu() reset pending_ during the wait,
    // OpenItem() turns the -1 away.
    pendingTimer_.stop();
    OpenItem(std::exchange(pending_, -1), false, true);
}

void CMenuBarST::closeDropDown()
{
    if (!trackedMenu_)
        return;
    // Submenus first, then the drop-down itself.
    for (int guard = 0; guard < 16; ++guard) {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            break;
        popup->hide();
        if (popup == trackedMenu_)
            break;
    }
    if (trackedMenu_ && trackedMenu_->isVisible())
        trackedMenu_->hide();
}

void CMenuBarST::takeFocus()
{
    // The window's own focus child, which stays put while a popup or another
    // window holds the keyboard.
    QWidget* current = window()->focusWidget();
    // Moving from item to item must keep the widget that had the focus first, not record the bar
    // itself.
    if (current == this)
        return;
    previousFocus_ = current;
    setFocus(Qt::OtherFocusReason);
}

void CMenuBarST::restoreFocus()
{
    if (QWidget* previous = previousFocus_)
        previous->setFocus(Qt::OtherFocusReason);
}

// ---- mouse

void CMenuBarST::HotTrack(const QPoint& point)
{
    const int item = itemAt(point);
    if (open_ < 0) {
        if (item != hot_) {
            hot_ = item;
            RenderBar();
            DrawHotItem();
            update();
        }
        return;
    }
    if (item < 0 || item == open_)
        return;
    // An open drop-down has to close before the next can open, so the item waits in pending_;
    // moving to a further item during the 50 ms replaces it. An item that is only selected has
    // nothing to close and gives way at once.
    if (tracking_) {
        pending_ = item;
        closeDropDown();
    } else {
        OpenItem(item, false, true);
    }
}

void CMenuBarST::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (point != lastMouse_) {
        lastMouse_ = point;
        HotTrack(point);
    }
    QWidget::mouseMoveEvent(event);
}

void CMenuBarST::leaveEvent(QEvent* event)
{
    if (hot_ >= 0) {
        hot_ = -1;
        RedrawBar();
    }
    QWidget::leaveEvent(event);
}

void CMenuBarST::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // If the bar holds the focus and can give it back, this runs focusOutEvent(), which
        // unselects the open item; a click on a selected command item then posts its command
        // through the ordinary path of OpenItem().
        restoreFocus();
        if (std::exchange(ignoreNext_, false))
            return;
        const int item = itemAt(event->position().toPoint());
        if (item >= 0)
            OpenItem(item, false, false);
    }
    QWidget::mousePressEvent(event);
}

void CMenuBarST::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || trackedMenu_)
        return; // the drop-down holds the keyboard for a while
    previousFocus_ = nullptr;
    if (open_ >= 0) {
        open_ = -1;
        RedrawBar();
    }
}

// ---- keyboard

void CMenuBarST::keyPressEvent(QKeyEvent* event)
{
    // Serves an item selected without a drop-down; while a drop-down shows, FilterMenuMessage()
    // handles the arrows instead.
    if (open_ >= 0 && !trackedMenu_) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (itemCount() > 1)
                OpenItem(neighbour(open_, event->key() == Qt::Key_Left), false, true);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OpenItem(open_, false, false);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

bool CMenuBarST::parentReady() const
{
    const QWidget* host = window();
    return host->isVisible() && !host->isMinimized();
}

int CMenuBarST::itemForAltKey(const QKeyEvent& key) const
{
    // When the event has no printable text, the key code serves; Qt's codes for keys such as
    // Escape or the arrows lie above 0x10000. Case doesn't matter: Alt+f finds "&File", and of two
    // items with the same mnemonic the first wins.
    QChar typed;
    if (key.text().size() == 1 && key.text()[0].isPrint())
        typed = key.text()[0];
    else if (key.key() > 0x20 && key.key() < 0x10000)
        typed = QChar(key.key());
    if (!typed.isNull())
        for (int i = 0; i < itemCount(); ++i)
            if (const QChar m = mnemonicOf(i); !m.isNull() && m.toUpper() == typed.toUpper())
                return i;
    // The Hebrew letter that the standard Hebrew layout puts on the same key.
    const QChar hebrew = HebrewLetterOnKey(key.key());
    if (!hebrew.isNull())
        for (int i = 0; i < itemCount(); ++i)
            if (mnemonicOf(i) == hebrew)
                return i;
    return -1;
}

bool CMenuBarST::TranslateKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Alt) {
        // A repeat of the held Alt after Alt+F would otherwise set altAlone_ again, and the
        // release would enter menu mode.
        if (key->isAutoRepeat())
            return false;
        if (event->type() == QEvent::KeyPress) {
            altAlone_ = true;
            return false;
        }
        // Alt released right after its own press: menu mode.
        if (!std::exchange(altAlone_, false))
            return false;
        if (!parentReady())
            return true;
        if (std::exchange(ignoreNext_, false))
            return true;
        OpenItem(0, true, true);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    altAlone_ = false;
    if (!(key->modifiers() & Qt::AltModifier))
        return false;
    const bool character
        = (key->text().size() == 1 && key->text()[0].isPrint()) || (key->key() > 0x20 && key->key() < 0x10000);
    if (!character)
        return false;
    if (!parentReady())
        return true;
    const int item = itemForAltKey(*key);
    if (item >= 0)
        OpenItem(item, false, false);
    // Alt with a character is consumed even when no item has that mnemonic, so it doesn't reach
    // the focused widget.
    return true;
}

bool CMenuBarST::isFirstKeyReceiver(QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window())
        return false;
    // A key event that a widget ignores goes on to its parent and passes the filter again; only
    // the first receiver counts, so one press is handled once. Without a focus widget in this
    // window, that is the window itself.
    const QWidget* focus = QApplication::focusWidget();
    return widget == (focus && focus->window() == window() ? focus : window());
}

bool CMenuBarST::eventFilter(QObject* watched, QEvent* event)
{
    if (trackedBar_ == this && trackedMenu_) {
        if (auto* menu = qobject_cast<QMenu*>(watched))
            return FilterMenuMessage(menu, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return isFirstKeyReceiver(watched) && TranslateKey(event);
    case QEvent::ShortcutOverride: {
        // Alt with one of the bar's mnemonics belongs to the bar, not to a
        // shortcut of the dialog.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isFirstKeyReceiver(watched) && (key->modifiers() & Qt::AltModifier) && itemForAltKey(*key) >= 0) {
            key->accept();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool CMenuBarST::FilterMenuMessage(QMenu* menu, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            // endTracking() and the timer open the neighbour. The arrows are taken from submenus
            // as well, so Right doesn't enter one.
            if (itemCount() > 1) {
                pending_ = neighbour(open_, key->key() == Qt::Key_Left);
                closeDropDown();
            }
            return true;
        }
        if (key->key() == Qt::Key_Alt) {
            // Alt leaves the menus; its release must not open them again.
            ignoreNext_ = true;
            // This press never reaches TranslateKey(), so altAlone_ is set here; the release then
            // gets as far as the ignoreNext_ check and clears it.
            altAlone_ = true;
            closeDropDown();
            return true;
        }
        return false;
    }
    case QEvent::MouseMove: {
        const QPoint point = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        if (point == lastMouse_)
            return true;
        lastMouse_ = point;
        if (!savedClient_.contains(point))
            return false;
        HotTrack(point);
        return true;
    }
    case QEvent::MouseButtonPress: {
        const QPoint point = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        if (!savedClient_.contains(point))
            return false;
        // A click on the bar closes the drop-down here and is not passed on:
        // on the open item that is all; on another item that item opens next.
        menu->setAttribute(Qt::WA_NoMouseReplay);
        // On the open item pending_ stays unset, so endTracking() puts the bar back to rest. For
        // another item HotTrack() sets it and already closes the menu.
        if (!itemRect(open_).contains(point))
            HotTrack(point);
        closeDropDown();
        return true;
    }
    default:
        return false;
    }
}
