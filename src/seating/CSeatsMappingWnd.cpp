/*
 * Paints and edits a seat map kept in hall units, while mouse and screen work in client pixels;
 * zoom_ and the pan tie the two together. A left press picks a gesture and records it in flags,
 * moves preview or apply it, and the release commits what was only previewed and clears the flags.
 * Edits end in Redraw, which marks the back buffer stale for the next paintEvent; previews and the
 * focus frame are painted on top and need only update(). The selection and anchor_ are raw
 * pointers into the hall, so removing objects must drop them too.
 */
#include "seating/CSeatsMappingWnd.h"

#include "core/RegisteredMessages.h"
#include "seating/SeatBlocks.h"
#include "seating/SeatMapAccessible.h"
#include "seating/SeatMapGeometry.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Client pixels stay far inside int, whatever the zoom and the stored coordinates.
constexpr double kClientLimit = double(1 << 28);

// Clamps before the cast, because converting a double outside the range of int is undefined
// behaviour. The limit also leaves room for later sums and differences of two pixels.
int toClientPixel(double value) { return int(std::trunc(std::clamp(value, -kClientLimit, kClientLimit))); }

constexpr COLORREF kNamedObjectColor = RGB(255, 0, 0);
constexpr COLORREF kBoundSeatColor = RGB(0, 0, 255);
constexpr COLORREF kNamedSeatColor = RGB(0, 255, 0);
constexpr COLORREF kHandleColor = RGB(0, 0, 255);
constexpr COLORREF kPanBackground = RGB(192, 192, 192);

// The order of the tests sets the priority: a seat that has both a member and a text of its own
// gets the bound colour, and black is left for seats with neither.
QPen objectPen(const SeatMapObject& object)
{
    if (!object.isSeat())
        return CDC::CreatePen(PS_SOLID, 1, kNamedObjectColor);
    if (object.memberId != SeatMapObject::NoMember)
        return CDC::CreatePen(PS_SOLID, 1, kBoundSeatColor);
    if (object.hasText())
        return CDC::CreatePen(PS_SOLID, 1, kNamedSeatColor);
    return CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
}

std::optional<SeatMapStep> arrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return SeatMapStep::Left;
    case Qt::Key_Right:
        return SeatMapStep::Right;
    case Qt::Key_Up:
        return SeatMapStep::Up;
    case Qt::Key_Down:
        return SeatMapStep::Down;
    default:
        return std::nullopt;
    }
}

// The hall units an arrow moves the selection by.
QPoint arrowMove(SeatMapStep step, int units)
{
    // Hall y grows downwards, so Up is negative. Down leaves the switch and returns below it,
    // which gives the function a return value on every path.
    switch (step) {
    case SeatMapStep::Left:
        return QPoint(-units, 0);
    case SeatMapStep::Right:
        return QPoint(units, 0);
    case SeatMapStep::Up:
        return QPoint(0, -units);
    case SeatMapStep::Down:
        break;
    }
    return QPoint(0, units);
}

// Expects keys without the keypad flag, as keyPressEvent passes them; otherwise Enter on the
// keypad would fail the comparison with NoModifier. Exact comparison also keeps combinations such
// as Ctrl+Enter from binding.
bool asksToBind(const QKeyEvent& event, Qt::KeyboardModifiers keys)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:
        return keys == Qt::NoModifier;
    case Qt::Key_F10:
        return keys == Qt::ShiftModifier;
    default:
        return false;
    }
}

} // namespace

CSeatsMappingWnd::CSeatsMappingWnd(QWidget* parent) : QWidget(parent)
{
    // Moves must arrive with no button held as well: the hover cursor and the preview in add mode
    // depend on them.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt may skip clearing the background, since paintEvent covers the whole canvas with the
    // buffer, or with a fill before it draws a shifted buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateFonts();
    InstallSeatMapAccessibility();
    setAccessibleName(SeatMapCanvasName());
    setAccessibleDescription(SeatMapCanvasDescription());
}

CSeatsMappingWnd::~CSeatsMappingWnd() = default;

// Leaves the modified flag as it is, so writing the blob does not by itself mark the hall as
// saved.
bool CSeatsMappingWnd::SerializeHall(QByteArray* blob, HallBounds* bounds) const
{
    if (!blob)
        return false;
    *blob = WriteHallBlob(hall_.objects, bounds);
    return true;
}

void CSeatsMappingWnd::ClearHall()
{
    hall_.clear();
    // Both members may point at objects of the hall just cleared, so they are dropped before
    // anything can use them.
    anchor_ = nullptr;
    selectionBeforePress_.reset();
    zoom_ = 1.0;
    panX_ = panY_ = 0;
    SetAddMode(false);
    SetViewMoving(false);
    duplicateOnDrag_ = false;
    // The font sizes derive from zoom_, which was reset above; the fonts must follow before the
    // hall is drawn again.
    UpdateFonts();
    Redraw();
}

// The leading :: reaches the free function; without it the name would find this member instead.
void CSeatsMappingWnd::AssignBlock(std::uint8_t block)
{
    ::AssignBlock(hall_, block);
    Redraw();
}

void CSeatsMappingWnd::RenumberBlocks()
{
    ::RenumberBlocks(hall_);
    Redraw();
}

void CSeatsMappingWnd::SetBlockLetters(SeatLetterSet letters)
{
    hall_.letters = letters;
    Redraw();
}

// With the magnet on, only the anchor is snapped, and the whole selection shifts by the distance
// the anchor really travels. If the anchor stands at 103, dx is 10 and the grid turns 113 into
// 110, every selected object moves by 7, so their spacing is kept.
void CSeatsMappingWnd::MoveSelection(int dx, int dy)
{
    const SeatMapObject* anchor = hall_.anchor();
    if (!anchor)
        return;
    // The sums are made in 64 bits, so a position near the end of the int range cannot overflow
    // before moveSelected clamps it.
    std::int64_t moveX = dx;
    std::int64_t moveY = dy;
    if (magnet_) {
        moveX = TruncToGrid(std::int64_t(anchor->x) + dx) - anchor->x;
        moveY = TruncToGrid(std::int64_t(anchor->y) + dy) - anchor->y;
    }
    moveSelected(moveX, moveY);
    hall_.modified = true;
    Redraw();
}

void CSeatsMappingWnd::DeleteSelection()
{
    // Cleared even with nothing selected: a copy still waiting for the next drag is called off.
    duplicateOnDrag_ = false;
    if (hall_.selection.empty())
        return;
    hall_.removeSelected();
    // These could still point at objects that have just been removed.
    anchor_ = nullptr;
    selectionBeforePress_.reset();
    hall_.modified = true;
    Redraw();
}

// The copies lie exactly on their originals and stand in the selection in the same order. Clearing
// duplicateOnDrag_ makes a drag copy once, not again on every mouse move.
void CSeatsMappingWnd::DuplicateSelection()
{
    duplicateOnDrag_ = false;
    if (hall_.selection.empty())
        return;
    // Collected apart from the selection, because the loop is still walking it; the selection is
    // replaced only when the copies are complete.
    std::vector<SeatMapObject*> copies;
    copies.reserve(hall_.selection.size());
    for (const SeatMapObject* object : hall_.selection)
        copies.push_back(hall_.append(object->blankCopy()));
    hall_.selection = std::move(copies);
    hall_.modified = true;
    Redraw();
}

void CSeatsMappingWnd::DuplicateSelectionBeside()
{
    // Set in advance for the case without a free place. When there is one, DuplicateSelection
    // clears it again, so the next drag moves the copies instead of copying them once more.
    duplicateOnDrag_ = true;
    // The place is sought before copying, while the hall holds only the originals; afterwards the
    // copies would lie on top of them and count as occupied ground.
    const auto shift = ShiftToFreePlaceBeside(hall_);
    if (!shift)
        return; // the next drag of the selection drags a copy instead
    DuplicateSelection();
    moveSelected(shift->first, shift->second);
    hall_.modified = true;
    Redraw();
}

void CSeatsMappingWnd::FitToRect(int left, int top, int right, int bottom)
{
    // Both edges belong to the rectangle, hence the + 1: 0 to 399 is 400 units. On a canvas of 800
    // by 600, a hall of 400 by 400 gives ratios 2 and 1.5, and the smaller one, 1.5, lets both
    // directions fit.
    const std::int64_t hallWidth = std::int64_t(right) - left + 1;
    const std::int64_t hallHeight = std::int64_t(bottom) - top + 1;
    if (width() <= 0 || height() <= 0 || hallWidth <= 0 || hallHeight <= 0)
        return;
    SetZoom(std::min(double(width()) / double(hallWidth), double(height()) / double(hallHeight)));
    // The pan is added before zooming, so the negated left edge lands on pixel 0.
    panX_ = ClampToInt32(-std::int64_t(left));
    panY_ = ClampToInt32(-std::int64_t(top));
    UpdateFonts();
    Redraw();
}

// Sizes follow zoom_: at 1.5 they are 12 and 24 pixels. At 1/64 both would truncate to 0, which
// QFont does not accept as a pixel size, hence the lower bound of 1. SetZoom does not call this,
// so whoever changes the zoom must.
void CSeatsMappingWnd::UpdateFonts()
{
    normalFont_ = QGuiApplication::font();
    normalFont_.setPixelSize(std::max(1, int(std::trunc(zoom_ * 8))));
    boldFont_ = QFont(QStringLiteral("Tahoma"));
    boldFont_.setWeight(QFont::Bold);
    boldFont_.setStyleStrategy(QFont::PreferAntialias);
    boldFont_.setPixelSize(std::max(1, int(std::trunc(zoom_ * 16))));
}

// Unlike SetAddMode(false), this also notifies the parent. The message goes last, so a parent that
// asks IsAddMode while handling it finds the mode already off.
void CSeatsMappingWnd::EndAddMode()
{
    addMode_ = false;
    previews_.clear();
    Redraw();
    showCursor();
    sendToParent(WM_SEATSMAP_ADD_CANCELED);
}

SeatMapObject* CSeatsMappingWnd::HitTest(int hx, int hy) const { return hall_.hitTest(hx, hy); }

void CSeatsMappingWnd::SetAddMode(bool on, std::uint8_t kind)
{
    addMode_ = on;
    addKind_ = kind;
    // Switching on leaves the cursor alone; the first mouse move hides it and shows the preview.
    // Switching off needs no Redraw, as previews are not part of the buffer.
    if (!on) {
        previews_.clear();
        showCursor();
        update();
    }
}

// When panning ends, the default cursor returns only if the cursor is not hidden, so the blank one
// of add mode stays in place.
void CSeatsMappingWnd::SetViewMoving(bool on)
{
    viewMoving_ = on;
    if (on)
        setCursor(Qt::SizeAllCursor);
    else if (cursorShown_)
        unsetCursor();
}

void CSeatsMappingWnd::SetZoom(double zoom)
{
    // A NaN would slip through std::clamp, whose comparisons are false for it, and spoil every
    // later conversion; the old zoom is kept instead. Infinities end at the limits. Neither the
    // fonts nor the buffer are refreshed here.
    if (!std::isnan(zoom))
        zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
}

// The pan is in hall units, not pixels. Nothing is repainted, so call Redraw once the view is
// complete.
void CSeatsMappingWnd::SetPan(int x, int y)
{
    panX_ = x;
    panY_ = y;
}

void CSeatsMappingWnd::Redraw()
{
    // update() only schedules a paint, so several calls in a row cost a single drawing of the
    // hall. Code that changes nothing but previews calls update() alone and keeps the buffer.
    backBufferValid_ = false;
    update();
}

// With a pan of 10 and a zoom of 2, hall 5 becomes pixel (5 + 10) * 2 = 30. The sum is made in
// double, so it cannot overflow.
QPoint CSeatsMappingWnd::HallToClient(std::int64_t hx, std::int64_t hy) const
{
    return QPoint(toClientPixel((double(hx) + panX_) * zoom_), toClientPixel((double(hy) + panY_) * zoom_));
}

// The inverse of HallToClient, truncated towards zero. With a pan of 10 and a zoom of 2, pixels 30
// and 31 give 5 and 5.5, and both yield hall 5.
QPoint CSeatsMappingWnd::ClientToHall(const QPoint& client) const
{
    return QPoint(ClampToInt32(std::int64_t(std::trunc(client.x() / zoom_ - panX_))),
        ClampToInt32(std::int64_t(std::trunc(client.y() / zoom_ - panY_))));
}

QRect CSeatsMappingWnd::HallRectToClient(
    std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
{
    // Each corner is converted by itself, so two rectangles that share a hall edge also meet on
    // the screen at any zoom. At zoom 1 and no pan, hall 0 to 20 covers pixels 0 to 19.
    const QPoint topLeft = HallToClient(left, top);
    const QPoint bottomRight = HallToClient(right, bottom);
    return QRect(topLeft, bottomRight - QPoint(1, 1)); // the right and bottom edges lie outside, as on Windows
}

// Painting ------------------------------------------------------------------

bool CSeatsMappingWnd::EnsureBackBuffer()
{
    // Compared before Create, since afterwards the sizes agree. When the size is unchanged, the
    // valid flag is left alone, so paintEvent relies on the earlier contents still being there.
    const bool resized = backBuffer_.width() != width() || backBuffer_.height() != height();
    if (!backBuffer_.Create(size()))
        return false;
    if (resized) {
        backBuffer_.SetBkMode(TRANSPARENT);
        backBufferValid_ = false;
    }
    return true;
}

// Works on any context and puts back the pen, brush, font and background mode it found. The
// handles come in a second pass, so no object drawn later can cover them.
void CSeatsMappingWnd::DrawHall(CDC& dc, const QRect& clientRect) const
{
    dc.FillRect(clientRect, QBrush(Qt::white));
    const QBrush oldBrush = dc.SelectBrush(CDC::NullBrush());
    const QPen oldPen = dc.GetPen();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const QFont oldFont = dc.SelectFont(normalFont_);
    for (const auto& object : hall_.objects) {
        // Objects outside the target are skipped. So is one whose corners fall on the same pixel
        // when zoomed far out, because a null QRect intersects nothing.
        if (!HallRectToClient(object->x, object->y, object->right(), object->bottom()).intersects(clientRect))
            continue;
        dc.SelectPen(objectPen(*object));
        DrawObject(dc, *object);
    }
    dc.SelectFont(oldFont);
    dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, kHandleColor));
    dc.SelectBrush(CDC::CreateSolidBrush(kHandleColor));
    for (const SeatMapObject* object : hall_.selection)
        DrawHandles(dc, *object);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    dc.SetBkMode(oldMode);
}

// Uses the pen, brush and font the caller has selected, which lets paintPreviews share it with
// DrawHall. Block 0 shows the number alone in the middle; other blocks put their letter above the
// number. The name of a seat is not drawn, only that of a named object.
void CSeatsMappingWnd::DrawObject(CDC& dc, const SeatMapObject& object) const
{
    const QRect rect = HallRectToClient(object.x, object.y, object.right(), object.bottom());
    dc.Rectangle(rect);
    if (object.block != SeatMapObject::NoBlock && object.seatNumber != SeatMapObject::NoNumber) {
        const QString number = QString::number(object.seatNumber);
        if (object.block == 0) {
            dc.DrawText(number, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else {
            dc.DrawText(SeatBlockLetter(object.block, hall_.letters), rect, DT_CENTER | DT_TOP | DT_SINGLELINE);
            dc.DrawText(number, rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        }
    } else if (!object.isSeat() && object.name) {
        dc.SelectFont(boldFont_);
        dc.DrawText(*object.name, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The callers select normalFont_ once for their whole loop, so it has to be back for the
        // next object.
        dc.SelectFont(normalFont_);
    }
}

QString CSeatsMappingWnd::SeatNameAt(const QPoint& client) const
{
    const QPoint hall = ClientToHall(client);
    const SeatMapObject* seat = HitTest(hall.x(), hall.y());
    return seat && seat->isSeat() ? OccupantOf(*seat) : QString();
}

QString CSeatsMappingWnd::OccupantOf(const SeatMapObject& seat) const
{
    // A bound member takes precedence over the free name. memberName may be unset, and calling an
    // empty std::function would throw, hence the test.
    if (seat.memberId != SeatMapObject::NoMember)
        return memberName ? memberName(seat.memberId) : QString();
    // Trimming removes the joining space when either part is missing, so a seat without both gives
    // an empty string and no tooltip.
    return (seat.name.value_or(QString()) + u' ' + seat.firstName.value_or(QString())).trimmed();
}

bool CSeatsMappingWnd::event(QEvent* event)
{
    // Only tooltips are answered here. The base class must get the rest, as it dispatches to the
    // mouse, key, paint and focus handlers.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString name = SeatNameAt(help->pos());
    // Hides a tip still showing for the seat the pointer was on before.
    if (name.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), name, this);
    return true;
}

void CSeatsMappingWnd::DrawHandles(CDC& dc, const SeatMapObject& object) const
{
    const auto rects = HandleRects(object);
    // A seat shows only handles 5 to 8, from which copies are pulled; handles 1 to 4 appear on
    // named objects, which can be resized. The rectangles are indexed from 0, hence handle - 1.
    for (int handle = object.isSeat() ? 5 : 1; handle <= 8; ++handle) {
        const HallRect& r = rects[handle - 1];
        dc.Rectangle(HallRectToClient(r.left, r.top, r.right, r.bottom));
    }
}

void CSeatsMappingWnd::paintPreviews(CDC& dc) const
{
    dc.SelectFont(normalFont_);
    dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    // The white fill hides what lies beneath a preview, while the band below is drawn hollow so
    // the hall stays visible through it.
    dc.SelectBrush(QBrush(Qt::white));
    for (const SeatMapObject& preview : previews_)
        DrawObject(dc, preview);
    // band_ also marks a pan in progress, so viewMoving_ has to be ruled out before a selection
    // band is drawn.
    if (band_ && !viewMoving_ && !bandRect_.isNull()) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        dc.SelectPen(dotted);
        dc.SelectBrush(CDC::NullBrush());
        dc.Rectangle(bandRect_.adjusted(0, 0, 1, 1));
    }
}

void CSeatsMappingWnd::paintEvent(QPaintEvent*)
{
    if (!EnsureBackBuffer())
        return;
    if (!backBufferValid_) {
        DrawHall(backBuffer_, rect());
        backBufferValid_ = true;
    }
    QPainter painter(this);
    // While the view is dragged, the finished buffer is only shifted, and the uncovered strip is
    // filled with grey. The hall is drawn at its new place after the release, when onLeftUp
    // changes the pan.
    if (panShift_) {
        painter.fillRect(rect(), qColorFrom(kPanBackground));
        painter.drawImage(*panShift_, *backBuffer_.image());
        return;
    }
    painter.drawImage(0, 0, *backBuffer_.image());
    CDC dc(&painter);
    paintPreviews(dc);
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

// Marking the buffer is enough, as Qt schedules the repaint after a resize itself.
void CSeatsMappingWnd::resizeEvent(QResizeEvent*) { backBufferValid_ = false; }

// Mouse and keys ------------------------------------------------------------

void CSeatsMappingWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        onLeftDown(event->position().toPoint(), event->modifiers());
}

// Picks the gesture for the moves and the release to come: panning, pulling copies, resizing,
// dragging or a selection band. Handles count only when exactly one object is selected; with
// several, a press inside any of them drags them all.
void CSeatsMappingWnd::onLeftDown(const QPoint& p, Qt::KeyboardModifiers keys)
{
    downPoint_ = p;
    dragOffset_ = QPoint();
    buttonDown_ = true;
    dragging_ = band_ = false;
    duplicateDirection_ = resizeHandle_ = 0;
    selectionBeforePress_.reset();
    setFocus(Qt::MouseFocusReason);
    // In this mode band_ stands for a pan in progress, and the selection is not touched.
    if (viewMoving_) {
        band_ = true;
        return;
    }
    const QPoint h = ClientToHall(p);
    auto& selection = hall_.selection;
    if (selection.size() == 1) {
        SeatMapObject& selected = *selection.front();
        const int handle = HandleAt(selected, h.x(), h.y());
        // Handles 5 to 8 become directions 1 to 4, and 0 means that no copies are being pulled.
        if (selected.isSeat() && handle >= 5)
            duplicateDirection_ = handle - 4;
        else if (!selected.isSeat())
            resizeHandle_ = handle;
        if (handle == 0 && selected.contains(h.x(), h.y()))
            dragging_ = true;
    } else if (!selection.empty()) {
        dragging_ = std::any_of(
            selection.begin(), selection.end(), [&](const SeatMapObject* o) { return o->contains(h.x(), h.y()); });
    } else {
        // With nothing selected, a copy left waiting by DuplicateSelectionBeside has lost its
        // object.
        duplicateOnDrag_ = false;
    }
    const bool onHandle = duplicateDirection_ != 0 || resizeHandle_ != 0;
    // A press on an unselected object selects it at once, so the same movement can already drag
    // it.
    if (!dragging_ && !onHandle) {
        if (SeatMapObject* hit = HitTest(h.x(), h.y())) {
            // Kept so that a click with Ctrl or Shift can still add to or take from it.
            selectionBeforePress_ = selection;
            selection = {hit};
            dragging_ = true;
        }
    }
    if (dragging_) {
        // Only marks the wish to copy; the copy is made in onMoveDragging once the selection
        // really moves, so a plain Ctrl click adds nothing.
        if (keys & Qt::ControlModifier)
            duplicateOnDrag_ = true;
        anchor_ = hall_.anchor();
    } else if (!onHandle) {
        band_ = true;
    }
    bandRect_ = QRect(p, QSize(0, 0));
}

// The order of the tests is the priority of the modes: panning and placing come before any
// gesture, and the hover cursor is updated only when none is active.
void CSeatsMappingWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const QPoint h = ClientToHall(p);
    if (viewMoving_) {
        setCursor(Qt::SizeAllCursor);
        if (buttonDown_ && band_) {
            // Just the painted offset, in pixels; panX_ and panY_ stay as they were until the
            // release.
            panShift_ = p - downPoint_;
            update();
        }
        return;
    }
    if (addMode_) {
        hideCursor();
        previews_ = {newObjectAt(p)};
        update();
        return;
    }
    if (dragging_) {
        onMoveDragging(p);
    } else if (band_) {
        // Normalized because the pointer may be left of or above the press, then cut to the
        // canvas, as the pointer can leave it while the button is held.
        bandRect_ = QRect(downPoint_, p).normalized() & rect();
        update();
    } else if (duplicateDirection_ != 0 && hall_.selection.size() == 1) {
        // Worked out afresh from the one selected seat on each move. The hall receives the copies
        // only on release, through appendDuplicates.
        previews_ = DuplicatesToward(*hall_.selection.front(), duplicateDirection_, h.x(), h.y(), magnet_);
        update();
    } else if (resizeHandle_ != 0 && hall_.selection.size() == 1) {
        onMoveResizing(h);
    } else {
        updateHoverCursor(h);
    }
}

// The whole way since the press, in hall units. The pan cancels out in the difference, and
// measuring from the press keeps rounding errors from adding up over many small moves.
QPoint CSeatsMappingWnd::zoomedDelta(const QPoint& p) const
{
    return QPoint(ClampToInt32(std::int64_t(std::trunc((p.x() - downPoint_.x()) / zoom_))),
        ClampToInt32(std::int64_t(std::trunc((p.y() - downPoint_.y()) / zoom_))));
}

// dragOffset_ holds how far the selection has already been moved, and each call applies only the
// rest. If the pointer is 12 units away and then 15, without the magnet, the objects move by 12
// and then by 3.
void CSeatsMappingWnd::onMoveDragging(const QPoint& p)
{
    QPoint d = zoomedDelta(p);
    if (magnet_ && anchor_) {
        // The anchor lands on the grid; the others keep their distance to it.
        const std::int64_t startX = std::int64_t(anchor_->x) - dragOffset_.x();
        // Taking off the applied offset gives the anchor's position at the press, from which the
        // snapped distance is measured.
        const std::int64_t startY = std::int64_t(anchor_->y) - dragOffset_.y();
        d = QPoint(
            ClampToInt32(TruncToGrid(startX + d.x()) - startX), ClampToInt32(TruncToGrid(startY + d.y()) - startY));
    }
    // Waits for a real distance: a move too small to reach a hall unit, or another grid position
    // with the magnet, makes no copy.
    if (d != QPoint() && duplicateOnDrag_) {
        const auto anchorAt = std::find(hall_.selection.begin(), hall_.selection.end(), anchor_);
        const auto anchorIndex = anchorAt - hall_.selection.begin();
        DuplicateSelection();
        // The copy of the anchor snaps from now on: the anchor itself stays behind.
        if (anchorAt != hall_.selection.end())
            anchor_ = hall_.selection[anchorIndex];
    }
    moveSelected(std::int64_t(d.x()) - dragOffset_.x(), std::int64_t(d.y()) - dragOffset_.y());
    dragOffset_ = d;
    hall_.modified = true;
    Redraw();
}

void CSeatsMappingWnd::onMoveResizing(const QPoint& h)
{
    SeatMapObject& object = *hall_.selection.front();
    const SeatMapObject resized = ResizedByHandle(object, resizeHandle_, h.x(), h.y(), magnet_);
    // Only the geometry is taken over, so the number, block, name and member of the object stay
    // untouched. The next move starts from this new geometry.
    object.x = resized.x;
    object.y = resized.y;
    object.width = resized.width;
    object.height = resized.height;
    hall_.modified = true;
    Redraw();
}

void CSeatsMappingWnd::updateHoverCursor(const QPoint& h)
{
    const int handle = hall_.selection.size() == 1 ? HandleAt(*hall_.selection.front(), h.x(), h.y()) : 0;
    // Opposite handles share a cursor: 5 with 7, 6 with 8, and on the diagonals 1 with 4 and 2
    // with 3. Zero, for no handle, restores the default.
    switch (handle) {
    case 5:
    case 7:
        setCursor(Qt::SizeHorCursor);
        break;
    case 6:
    case 8:
        setCursor(Qt::SizeVerCursor);
        break;
    case 1:
    case 4:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 2:
    case 3:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

void CSeatsMappingWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        onLeftUp(p, event->modifiers());
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    if (viewMoving_) {
        setCursor(Qt::SizeAllCursor);
    } else if (addMode_) {
        placeObject(p); // add mode stays on: right clicks place one object after another
        Redraw();
    } else {
        const QPoint h = ClientToHall(p);
        SeatMapObject* hit = HitTest(h.x(), h.y());
        // With nothing selected, a right click on an object asks to connect it directly; in other
        // cases the parent is asked for its context menu.
        if (hit && hall_.selection.empty())
            connectSeat(hit);
        else
            sendToParent(WM_SEATSMAP_CONTEXT_MENU);
    }
}

void CSeatsMappingWnd::onLeftUp(const QPoint& p, Qt::KeyboardModifiers keys)
{
    // Ends a pan and returns before the WM_COMMAND below, so the parent is not notified. The pan
    // takes whole hall units: at zoom 2, a drag of 5 pixels becomes 2 units, or 4 pixels.
    if (viewMoving_ && buttonDown_) {
        const QPoint d = zoomedDelta(p);
        panX_ = ClampToInt32(std::int64_t(panX_) + d.x());
        panY_ = ClampToInt32(std::int64_t(panY_) + d.y());
        band_ = false;
        buttonDown_ = false;
        panShift_.reset();
        Redraw();
        return;
    }
    duplicateOnDrag_ = false;
    // Released on the pixel of the press, it was a click and not a drag. It is handled as a band
    // without extent, after restoring the earlier selection, so updateSelection can apply Ctrl and
    // Shift to it.
    if (dragging_ && p == downPoint_) {
        dragging_ = false;
        band_ = true;
        if (selectionBeforePress_)
            hall_.selection = *selectionBeforePress_;
    }
    if (addMode_) {
        placeObject(p);
        EndAddMode();
        // Keeps updateSelection from running on this release and changing the selection that
        // placeObject has just extended.
        band_ = false;
    }
    if (band_)
        bandRect_ = QRect();
    if (duplicateDirection_ != 0 && hall_.selection.size() == 1)
        appendDuplicates(ClientToHall(p));
    if (!dragging_ && band_)
        updateSelection(p, keys);

    previews_.clear();
    selectionBeforePress_.reset();
    dragging_ = band_ = buttonDown_ = false;
    resizeHandle_ = duplicateDirection_ = 0;
    Redraw();
    // Sent after the flags and previews are reset, so the parent's handler meets the finished
    // state.
    sendToParent(WM_COMMAND, WPARAM(property("ctrlId").toInt() & 0xFFFF), LPARAM(this));
}

// Without Ctrl or Shift the old selection is replaced. A click takes the object that HitTest
// finds; a band takes every object it touches, shared edges included.
void CSeatsMappingWnd::updateSelection(const QPoint& p, Qt::KeyboardModifiers keys)
{
    const bool ctrl = keys & Qt::ControlModifier;
    const bool shift = keys & Qt::ShiftModifier;
    if (!ctrl && !shift)
        hall_.selection.clear();
    std::vector<SeatMapObject*> taken;
    if (p == downPoint_) {
        const QPoint h = ClientToHall(p);
        if (SeatMapObject* hit = HitTest(h.x(), h.y()))
            taken.push_back(hit);
    } else {
        const QPoint a = ClientToHall(downPoint_);
        const QPoint b = ClientToHall(p);
        const HallRect band {
            std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
        for (const auto& object : hall_.objects) {
            if (object->x <= band.right && object->y <= band.bottom && object->right() >= band.left
                && object->bottom() >= band.top)
                taken.push_back(object.get());
        }
    }
    for (SeatMapObject* object : taken) {
        // Ctrl with Shift toggles, Shift alone removes, and Ctrl alone or no key adds. Deselecting
        // first prevents a double entry and moves an object that is added again to the end, where
        // CurrentObject looks for it.
        const bool wasSelected = hall_.isSelected(object);
        hall_.deselect(object);
        if (ctrl && shift ? !wasSelected : !shift)
            hall_.selection.push_back(object);
    }
}

// Does not pass on to mousePressEvent, as the base class would, so the second press of a double
// click starts no drag or band.
void CSeatsMappingWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint h = ClientToHall(event->position().toPoint());
    if (SeatMapObject* hit = HitTest(h.x(), h.y()))
        connectSeat(hit);
}

// Without this, the preview would stay at the place where the pointer left. The next move over the
// canvas hides the cursor and shows the preview again.
void CSeatsMappingWnd::leaveEvent(QEvent*)
{
    if (!addMode_)
        return;
    showCursor();
    previews_.clear();
    Redraw();
}

void CSeatsMappingWnd::keyPressEvent(QKeyEvent* event)
{
    // Qt marks keys of the numeric keypad with this flag; left in, their arrows and Enter would
    // fail the exact comparisons below.
    const Qt::KeyboardModifiers keys = event->modifiers() & ~Qt::KeypadModifier;
    const std::optional<SeatMapStep> arrow = arrowStep(event->key());
    // The arrows nudge the selection, as the hall's editing always had them;
    // with Ctrl they walk from seat to seat, so that a seat is bound without
    // the mouse.
    if (arrow && keys == Qt::NoModifier) {
        const QPoint d = arrowMove(*arrow, magnet_ ? 10 : 1);
        MoveSelection(d.x(), d.y());
    } else if (arrow && keys == Qt::ControlModifier) {
        if (!StepTo(*arrow))
            QApplication::beep(); // the edge of the hall
    } else if (event->key() == Qt::Key_Delete) {
        DeleteSelection();
    } else if (asksToBind(*event, keys)) {
        // Enter binds, and never reaches the window: there it would do nothing.
        ConnectSelected();
    } else {
        // The base class ignores keys it does not use, which lets them reach the parent; returning
        // here avoids the accept() below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CSeatsMappingWnd::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus frame is painted over the buffer, so the hall need not be drawn again.
    update();
}

void CSeatsMappingWnd::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

SeatMapObject* CSeatsMappingWnd::CurrentObject() const
{
    return hall_.selection.empty() ? nullptr : hall_.selection.back();
}

bool CSeatsMappingWnd::StepTo(SeatMapStep step)
{
    const SeatMapObject* from = CurrentObject();
    // When no neighbour is found, the selection and the view stay as they are.
    SeatMapObject* to = from ? NeighbourToward(hall_, *from, step) : FirstObjectOnTop(hall_);
    if (!to)
        return false;
    hall_.selection = {to};
    // A copy waiting for the next drag was meant for the former selection.
    duplicateOnDrag_ = false;
    // Changes the pan without repainting, so it has to come before Redraw.
    scrollIntoView(*to);
    Redraw();
    tellReader(*to, true);
    sendToParent(WM_COMMAND, WPARAM(property("ctrlId").toInt() & 0xFFFF), LPARAM(this));
    return true;
}

bool CSeatsMappingWnd::ConnectSelected()
{
    if (hall_.selection.size() != 1)
        return false;
    connectSeat(hall_.selection.front());
    return true;
}

void CSeatsMappingWnd::scrollIntoView(const SeatMapObject& object)
{
    // An object fully in view leaves the pan alone. Otherwise it is centred: on a canvas 800 wide
    // at zoom 2, the middle is 200 units in; an object at 500 with width 20 has its centre at 510,
    // so the pan becomes -310 and the centre lands on pixel 400.
    if (rect().contains(HallRectToClient(object.x, object.y, object.right(), object.bottom())))
        return;
    // the object in the middle of the canvas, at the same zoom
    panX_ = ClampToInt32(std::int64_t(std::trunc(width() / (2 * zoom_))) - (std::int64_t(object.x) + object.width / 2));
    panY_
        = ClampToInt32(std::int64_t(std::trunc(height() / (2 * zoom_))) - (std::int64_t(object.y) + object.height / 2));
}

void CSeatsMappingWnd::tellReader(const SeatMapObject& object, bool focused)
{
    const auto at
        = std::find_if(hall_.objects.begin(), hall_.objects.end(), [&](const auto& o) { return o.get() == &object; });
    if (at == hall_.objects.end())
        return;
    // The child number is the position in hall_.objects, so the accessible interface must count
    // its children in the same order.
    const int child = int(at - hall_.objects.begin());
    // A step made by code while another widget has the focus must not draw the reader away; a
    // changed name is announced regardless.
    if (focused && !hasFocus())
        return;
    QAccessibleEvent told(this, focused ? QAccessible::Focus : QAccessible::NameChanged);
    told.setChild(child);
    QAccessible::updateAccessibility(&told);
}

// Editing helpers -----------------------------------------------------------

SeatMapObject CSeatsMappingWnd::newObjectAt(const QPoint& p) const
{
    const QPoint h = ClientToHall(p);
    std::int64_t hx = h.x();
    std::int64_t hy = h.y();
    // Snaps the pointer first and then steps back 10 units, so the grid applies to the point under
    // the pointer and not to the corner. Without the magnet, a pointer at (57, 43) gives the
    // corner (47, 33).
    if (magnet_) {
        hx = TruncToGrid(hx);
        hy = TruncToGrid(hy);
    }
    return NewSeatMapObject(addKind_, ClampToInt32(hx - 10), ClampToInt32(hy - 10));
}

void CSeatsMappingWnd::placeObject(const QPoint& p)
{
    // The same calculation as for the preview, so the object lands where it was shown.
    const SeatMapObject object = newObjectAt(p);
    if (hall_.hasObjectAt(object))
        return;
    // Added to the selection rather than replacing it, so objects placed one after another end up
    // selected together.
    hall_.selection.push_back(hall_.append(object));
    hall_.modified = true;
}

void CSeatsMappingWnd::appendDuplicates(const QPoint& h)
{
    const SeatMapObject seat = *hall_.selection.front();
    // The same call as for the preview, so the release yields the copies shown. An occupied place
    // is skipped without ending the row, and the selection stays on the source seat.
    for (const SeatMapObject& copy : DuplicatesToward(seat, duplicateDirection_, h.x(), h.y(), magnet_)) {
        if (hall_.hasObjectAt(copy))
            continue;
        hall_.append(copy);
        hall_.modified = true;
    }
}

void CSeatsMappingWnd::connectSeat(SeatMapObject* object)
{
    // The parent gets the object's address and handles the message before the call returns. A
    // non-zero answer leads to another use of the object here, so the handler must not have
    // deleted it.
    if (sendToParent(WM_SEATSMAP_CONNECT_SEAT, WPARAM(object), LPARAM(object)) != 0) {
        hall_.modified = true;
        Redraw();
        tellReader(*object, false);
    }
}

LRESULT CSeatsMappingWnd::sendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(parentWidget(), message, wParam, lParam);
}

// Neither sets the modified flag nor repaints; the callers do both. Each object is clamped by
// itself, so at the limit of the coordinates the distances between objects can shrink.
void CSeatsMappingWnd::moveSelected(std::int64_t dx, std::int64_t dy)
{
    for (SeatMapObject* object : hall_.selection) {
        object->x = ClampToInt32(object->x + dx);
        object->y = ClampToInt32(object->y + dy);
    }
}

// cursorShown_ makes repeated calls harmless, and the cursor restored is the one that fits the
// current mode.
void CSeatsMappingWnd::showCursor()
{
    if (cursorShown_)
        return;
    cursorShown_ = true;
    if (viewMoving_)
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void CSeatsMappingWnd::hideCursor()
{
    if (!cursorShown_)
        return;
    cursorShown_ = false;
    setCursor(Qt::BlankCursor);
}
