/*
 * Keeps the items of a display screen in a list and turns raw input into selecting, dragging,
 * nudging and deleting them. One event filter, installed on the surface, each item and each
 * handle, receives the input and passes it to the small handlers, which work on selected_ and the
 * drag state. A drag changes the widget's geometry at once but reaches the item's node only when
 * the button is released. List order and widget stacking are changed together, and the handles are
 * placed again after each change so that they stay on top. The parent learns of selections, edit
 * requests and menu requests through messages.
 */
#include "display/CPresentorWnd.h"

#include "display/CPresentorItem_Image.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd_Handle.h"
#include "display/IdleInhibitor.h"
#include "display/MountedVolumeWatch.h"
#include "platform/CDC.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

bool isKeyboardEvent(QEvent::Type type) { return type == QEvent::KeyPress || type == QEvent::KeyRelease; }

bool isMouseEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// The same keys that onKeyPress acts on; a key added there must be added here too, or a shortcut
// of the window around may take it first.
bool isEditingKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down
        || key == Qt::Key_Delete;
}

} // namespace

// Takes the smaller edge as the origin and the distance as the size: left 300 and right 250 give x
// 250 and width 50.
QRect CPresentorWnd::Edges::normalized() const
{
    return QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
}

CPresentorWnd::CPresentorWnd(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole exposed area, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(resolution_);
    // The surface filters its own events as well, so a click on bare background takes the same
    // path as one on an item.
    installEventFilter(this);
    connect(&dateTimer_, &QTimer::timeout, this, &CPresentorWnd::OnDateTimer);
}

CPresentorWnd::~CPresentorWnd()
{
    // The show has to end while the items still exist, since ending it puts them back in their
    // design places.
    SetFullScreen(false);
    // The items go before QWidget deletes its children: the list owns them.
    for (PresentorItemNode& node : items_)
        node.item->ClearBackgroundImage(false);
    items_.clear();
}

void CPresentorWnd::CreateHandles()
{
    resize(resolution_);
    for (int kind = 0; kind < int(handles_.size()); ++kind) {
        // Handles already made are kept, so a second call creates no duplicates.
        if (handles_[kind])
            continue;
        handles_[kind] = new CPresentorWnd_Handle(kind, this);
        watchInput(handles_[kind]);
    }
}

CPresentorItem_RichText* CPresentorWnd::AddRichTextItem(int x, int y, int cx, int cy, const QString& rtf,
    COLORREF background, int scrollInterval, int scrollStep, int scrollMode, bool scrollDown, int borderStyle,
    COLORREF borderColor)
{
    auto* item = new CPresentorItem_RichText(this);
    adopt(item, placementOf(x, y, cx, cy));
    // Comes after adopt, so the item already has its rectangle and its content when it is
    // configured.
    item->Configure(rtf, background, scrollInterval, scrollStep, scrollMode, scrollDown, borderStyle, borderColor);
    finishAdding(item);
    return item;
}

CPresentorItem_Image* CPresentorWnd::AddImageItem(int x, int y, int cx, int cy, const QImage& image,
    COLORREF background, bool stretch, bool constrain, int borderStyle, COLORREF borderColor)
{
    auto* item = new CPresentorItem_Image(this);
    adopt(item, placementOf(x, y, cx, cy));
    item->SetBackgroundColor(background);
    item->SetBorder(borderStyle, borderColor);
    item->SetBackgroundImage(image, stretch, constrain);
    finishAdding(item);
    return item;
}

// A size stored negative (an edge once dragged past its opposite) is turned
// the right way round here, so no item ever gets a negative size.
QRect CPresentorWnd::placementOf(int x, int y, int cx, int cy) const
{
    // On an 800 x 600 surface the default item lands at 300, 200: half the surface less half of
    // 200.
    if (x == -1 || y == -1) {
        x = width() / 2 - kDefaultItemSize / 2;
        y = height() / 2 - kDefaultItemSize / 2;
    }
    if (cx == -1 || cy == -1)
        cx = cy = kDefaultItemSize;
    return Edges {x, y, x + cx, y + cy}.normalized();
}

void CPresentorWnd::adopt(CPresentorItem_Base* item, const QRect& rect)
{
    // The node takes ownership straight away. New items go to the end of the list, which stands
    // for the top of the stack.
    items_.push_back(PresentorItemNode {std::unique_ptr<CPresentorItem_Base>(item), rect, rect, QString()});
    item->setGeometry(rect);
    item->CreateContent();
    item->setCursor(Qt::PointingHandCursor);
    watchInput(item);
    item->show();
}

void CPresentorWnd::finishAdding(CPresentorItem_Base* item)
{
    // Raised before it is selected, because selecting raises the handles; the other way round the
    // item would lie above them.
    item->raise();
    SelectItem(item);
    item->setFocus();
    changed_ = true;
}

void CPresentorWnd::watchInput(QWidget* widget) { widget->installEventFilter(this); }

// Ignores an unchanged size and one below 1, so the divisions by the old resolution never meet a
// zero.
void CPresentorWnd::SetResolution(int width, int height, bool scaleItems)
{
    if ((width == resolution_.width() && height == resolution_.height()) || width < 1 || height < 1)
        return;
    // The ratios need the old resolution, so they are taken before resolution_ is replaced.
    const float rx = float(width) / float(resolution_.width());
    const float ry = float(height) / float(resolution_.height());
    resize(width, height);
    resolution_ = QSize(width, height);
    if (scaleItems) {
        for (PresentorItemNode& node : items_) {
            // Scales edges, not sizes: the left and top are cut to whole pixels, the right and
            // bottom rounded. From 800 to 1024 wide, an item at 101 with width 50 has edges 129.28
            // and 193.28, stored as 129 and 193, so its width becomes 64.
            const QRect r = node.item->geometry();
            const Edges scaled {int(float(r.left()) * rx), int(float(r.top()) * ry),
                int(float(r.left() + r.width()) * rx + 0.5f), int(float(r.top() + r.height()) * ry + 0.5f)};
            storeRect(node, scaled.normalized());
            node.item->setGeometry(node.designRect);
        }
    }
    if (selected_)
        placeHandles(selected_->geometry());
}

// Selecting the same item again only puts the handles back in place. The message goes out on a
// real change, after selected_ is set, so a receiver that asks for the selection gets the new one.
void CPresentorWnd::SelectItem(QWidget* item)
{
    if (item) {
        placeHandles(item->geometry());
        if (selected_ == item)
            return;
        selected_ = item;
    } else {
        if (!selected_)
            return;
        hideHandles();
        selected_ = nullptr;
    }
    notifyParent(WM_PRESENTOR_SELECTION_CHANGED);
}

PresentorItemNode* CPresentorWnd::FindSelectedNode() { return selected_ ? nodeOf(selected_) : nullptr; }

// Finds the node by the widget's address, or null for the surface and the handles. The pointer
// stays valid while other nodes come, go or change places, because a std::list does not move its
// elements.
PresentorItemNode* CPresentorWnd::nodeOf(const QObject* widget)
{
    for (PresentorItemNode& node : items_)
        if (node.item.get() == widget)
            return &node;
    return nullptr;
}

CPresentorWnd_Handle* CPresentorWnd::handleOf(const QObject* widget) const
{
    for (CPresentorWnd_Handle* handle : handles_)
        if (handle && handle == widget)
            return handle;
    return nullptr;
}

// Both rectangles are set together, so an edit in the designer leaves no outdated display
// rectangle behind.
void CPresentorWnd::storeRect(PresentorItemNode& node, const QRect& rect)
{
    node.designRect = rect;
    node.displayRect = rect;
}

void CPresentorWnd::MoveSelectedItem(int dx, int dy)
{
    PresentorItemNode* node = FindSelectedNode();
    if (!node)
        return;
    node->item->move(node->item->pos() + QPoint(dx, dy));
    storeRect(*node, node->item->geometry());
    placeHandles(node->item->geometry());
    changed_ = true;
}

void CPresentorWnd::DeleteSelectedItem()
{
    PresentorItemNode* node = FindSelectedNode();
    if (!node)
        return;
    // Once the node is gone selected_ points at a deleted widget until SelectItem(nullptr) below,
    // which tests and clears it without using what it points to.
    removeNode(positionOf(node));
    changed_ = true;
    SelectItem(nullptr);
}

void CPresentorWnd::RemoveAllItems()
{
    while (!items_.empty())
        removeNode(items_.begin());
    SelectItem(nullptr);
    changed_ = true;
}

// Turns a node pointer into the iterator that erase and splice need, comparing addresses rather
// than contents.
std::list<PresentorItemNode>::iterator CPresentorWnd::positionOf(const PresentorItemNode* node)
{
    return std::find_if(items_.begin(), items_.end(), [node](const PresentorItemNode& n) { return &n == node; });
}

// Leaves selected_ alone, so the caller must clear the selection afterwards.
void CPresentorWnd::removeNode(std::list<PresentorItemNode>::iterator node)
{
    // If dragging_ stayed set, later mouse moves would drag the next selected item with the edges
    // of the removed one.
    if (dragging_ && node->item.get() == selected_)
        dragging_ = false;
    node->item->ClearBackgroundImage(false); // the picture goes with the item
    items_.erase(node);
}

void CPresentorWnd::SetSelectedBorderColor(COLORREF color)
{
    PresentorItemNode* node = FindSelectedNode();
    if (!node)
        return;
    if (node->item->GetBorderColor() != color)
        node->item->SetBorder(node->item->GetBorderStyle(), color);
    changed_ = true;
}

void CPresentorWnd::BringSelectedToFront()
{
    PresentorItemNode* node = FindSelectedNode();
    if (!node)
        return;
    node->item->raise();
    // raise() has just put the item above the handles; placing them again brings them back on top.
    placeHandles(node->item->geometry());
    // splice relinks the node without copying it, so the item keeps its owner and its address.
    items_.splice(items_.end(), items_, positionOf(node));
    changed_ = true;
}

void CPresentorWnd::SendSelectedToBack()
{
    PresentorItemNode* node = FindSelectedNode();
    if (!node)
        return;
    node->item->lower();
    placeHandles(node->item->geometry());
    items_.splice(items_.begin(), items_, positionOf(node));
    changed_ = true;
}

void CPresentorWnd::SetBackgroundColor(COLORREF color)
{
    background_ = color;
    update();
}

void CPresentorWnd::placeHandles(const QRect& around)
{
    constexpr int s = CPresentorWnd_Handle::kSize;
    const int l = around.left(), t = around.top(), w = around.width(), h = around.height();
    // One past the last pixel, unlike QRect::right() and bottom(), so the handles touch the item
    // from outside.
    const int r = l + w, b = t + h;
    // The order must match CPresentorWnd_Handle::Kind, as the kind is the index. For an item at
    // 100, 100 of size 50 x 50, TopLeft goes to 95, 95, Top to 123, 95 and BottomRight to 150,
    // 150.
    const std::array<QPoint, 8> places {QPoint(l - s, t - s), QPoint(l + w / 2 - s / 2, t - s), QPoint(r, t - s),
        QPoint(r, t + h / 2 - s / 2), QPoint(r, b), QPoint(l + w / 2 - s / 2, b), QPoint(l - s, b),
        QPoint(l - s, t + h / 2 - s / 2)};
    for (int kind = 0; kind < int(handles_.size()); ++kind) {
        if (!handles_[kind])
            continue;
        handles_[kind]->setGeometry(QRect(places[kind], QSize(s, s)));
        handles_[kind]->show();
        handles_[kind]->raise();
    }
}

void CPresentorWnd::hideHandles()
{
    for (CPresentorWnd_Handle* handle : handles_)
        if (handle)
            handle->hide();
}

void CPresentorWnd::notifyParent(UINT message) { SendMessage(parentWidget(), message); }

void CPresentorWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), qColorFrom(background_));
}

// Every key and mouse event of the surface, its items and its handles comes
// here and goes no further.
bool CPresentorWnd::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // The editing keys are the surface's, not shortcuts of the window around it.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!fullScreen_ && isEditingKey(key->key())) {
            // Accepting the override makes Qt send the key on as an ordinary KeyPress, which this
            // filter then handles.
            key->accept();
            return true;
        }
        return false;
    }
    if (!isKeyboardEvent(type) && !isMouseEvent(type))
        return QWidget::eventFilter(watched, event);

    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!fullScreen_)
            onKeyPress(key);
        else if (key == Qt::Key_Escape && savedParent_)
            SendMessage(savedParent_, WM_PRESENTOR_SHOW_ESCAPE);
        return true;
    }
    // Wheel, context menu and key release events end here, swallowed without any action.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseMove)
        return true;

    auto* mouse = static_cast<QMouseEvent*>(event);
    // Events carry positions relative to the widget under the pointer, and a dragged item or
    // handle moves along with it. Surface coordinates keep the drag distances right.
    const QPoint position = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
    // The first press of a double click has already selected what lies under the pointer, so the
    // request concerns the current selection. The right button works alike: its press selects, its
    // release asks for the menu.
    if (type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        notifyParent(WM_PRESENTOR_EDIT_ITEM);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
        notifyParent(WM_PRESENTOR_ITEM_MENU);
        return true;
    }
    // From here on come selecting and dragging, which the full-screen show does not allow.
    if (fullScreen_)
        return true;
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
        onLeftButtonDown(watched, position);
    else if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton)
        onRightButtonDown(watched);
    else if (type == QEvent::MouseMove)
        onMouseMove(position);
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        onLeftButtonUp();
    return true;
}

bool CPresentorWnd::onKeyPress(int key)
{
    switch (key) {
    case Qt::Key_Left:
        MoveSelectedItem(-1, 0);
        return true;
    case Qt::Key_Up:
        MoveSelectedItem(0, -1);
        return true;
    case Qt::Key_Right:
        MoveSelectedItem(1, 0);
        return true;
    case Qt::Key_Down:
        MoveSelectedItem(0, 1);
        return true;
    case Qt::Key_Delete:
        DeleteSelectedItem();
        return true;
    default:
        return false;
    }
}

// A handle keeps the selection and sets which edges will move, an item becomes the selection and
// moves whole (both modes 0), and bare background clears the selection without starting a drag.
void CPresentorWnd::onLeftButtonDown(QObject* target, QPoint position)
{
    setFocus();
    if (CPresentorWnd_Handle* handle = handleOf(target)) {
        if (!selected_)
            return;
        horizontalMode_ = handle->horizontalMode();
        verticalMode_ = handle->verticalMode();
    } else if (PresentorItemNode* node = nodeOf(target)) {
        SelectItem(node->item.get());
        horizontalMode_ = verticalMode_ = 0;
    } else {
        SelectItem(nullptr);
        return;
    }
    const QRect r = selected_->geometry();
    dragEdges_ = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    lastPosition_ = position;
    dragging_ = true;
}

void CPresentorWnd::onRightButtonDown(QObject* target)
{
    // A handle belongs to the current selection, so a right click on it leaves that as it is.
    if (handleOf(target))
        return;
    PresentorItemNode* node = nodeOf(target);
    SelectItem(node ? node->item.get() : nullptr);
}

// Sizes come from the events' own positions: the pointer's place on the
// screen is not known everywhere (Wayland).
void CPresentorWnd::onMouseMove(QPoint position)
{
    if (!dragging_ || !selected_ || position == lastPosition_)
        return;
    // Each step adds the distance since the last event to dragEdges_, which is why lastPosition_
    // is renewed at the end.
    const QPoint delta = position - lastPosition_;
    if (horizontalMode_ == 0 && verticalMode_ == 0) {
        dragEdges_ = {dragEdges_.left + delta.x(), dragEdges_.top + delta.y(), dragEdges_.right + delta.x(),
            dragEdges_.bottom + delta.y()};
    } else {
        if (horizontalMode_ < 0)
            dragEdges_.left += delta.x();
        else if (horizontalMode_ > 0)
            dragEdges_.right += delta.x();
        if (verticalMode_ < 0)
            dragEdges_.top += delta.y();
        else if (verticalMode_ > 0)
            dragEdges_.bottom += delta.y();
    }
    // Only the shown rectangle is turned round; dragEdges_ keeps its crossed edges. With edges 100
    // and 150, pulling the left one by 80 gives 180 and 150, shown at 150 with width 30, and
    // pulling back by 80 restores 100.
    const QRect shown = dragEdges_.normalized();
    selected_->setGeometry(shown);
    placeHandles(shown);
    lastPosition_ = position;
}

// The rectangle is stored the right way round, even when an edge was dragged
// past its opposite one.
void CPresentorWnd::onLeftButtonUp()
{
    // A release that ends no drag, such as one after a click on bare background or a double click,
    // changes nothing.
    if (!dragging_)
        return;
    dragging_ = false;
    changed_ = true;
    if (PresentorItemNode* node = FindSelectedNode())
        storeRect(*node, dragEdges_.normalized());
}
