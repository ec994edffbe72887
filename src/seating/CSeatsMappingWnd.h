// The drawing surface of the seat map editor. It holds a hall, paints it
// through an off-screen buffer, and lets the user place, select, move,
// resize, copy and delete seats and named objects with the mouse and the
// keyboard, and pan and zoom the view. It tells its parent about itself only
// through window messages: "CSeatsMappingWnd Add canceled", "... Connect
// Seat" (bind a seat or name an object; a non-zero answer means it changed)
// and "... Context menu", all sent, and WM_COMMAND after each release of the
// left button.
//
// The map is a stop of the Tab key: the arrows move the selection, Ctrl
// with an arrow walks from seat to seat, selecting each, and Enter or the
// menu key asks to bind the selected seat, as a double click does. A screen
// reader hears each seat's row, number and who sits there
// (SeatMapAccessible).
//
// Previews (the object about to be placed, copies pulled from a handle, the
// selection band, the view being panned) are painted over a copy of the
// buffer; the hall itself is redrawn only when it changed.
#pragma once

#include "seating/HallBlob.h"
#include "seating/SeatMapHall.h"
#include "seating/SeatMapNavigation.h"
#include "ui/CMemoryDC.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

// The notification a control sends its parent (LOWORD of wParam the control
// id, HIWORD the code, lParam the control).
constexpr UINT WM_COMMAND = 0x0111;

class CSeatsMappingWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 1.0 / 64;
    static constexpr double kMaxZoom = 64;

    explicit CSeatsMappingWnd(QWidget* parent = nullptr);
    ~CSeatsMappingWnd() override;

    SeatMapHall& hall() { return hall_; }
    const SeatMapHall& hall() const { return hall_; }

    // The hall's stored form and its bounds; false, writing nothing, without a blob to fill.
    bool SerializeHall(QByteArray* blob, HallBounds* bounds = nullptr) const;
    // An empty, unmodified hall in the initial view.
    void ClearHall();
    void AssignBlock(std::uint8_t block);
    void RenumberBlocks();
    void SetBlockLetters(SeatLetterSet letters);

    void MoveSelection(int dx, int dy);
    void DeleteSelection();
    // Replaces the selection by copies of it, in place.
    void DuplicateSelection();
    // Copies the selection to the first free place beside it; with no free
    // place, the next drag of the selection drags a copy.
    void DuplicateSelectionBeside();

    // Zooms and pans so that the hall rectangle fills the canvas from its top-left corner.
    void FitToRect(int left, int top, int right, int bottom);
    void UpdateFonts();
    void EndAddMode();
    SeatMapObject* HitTest(int hx, int hy) const;

    bool IsModified() const { return hall_.modified; }
    void SetModified(bool modified) { hall_.modified = modified; }
    bool Magnet() const { return magnet_; }
    void SetMagnet(bool on) { magnet_ = on; }
    bool IsAddMode() const { return addMode_; }
    std::uint8_t AddKind() const { return addKind_; }
    void SetAddMode(bool on, std::uint8_t kind = SeatMapObject::Seat);
    bool IsViewMoving() const { return viewMoving_; }
    void SetViewMoving(bool on);
    double Zoom() const { return zoom_; }
    // Kept between kMinZoom and kMaxZoom, so every point stays computable.
    void SetZoom(double zoom);
    QPoint Pan() const { return QPoint(panX_, panY_); }
    void SetPan(int x, int y);

    // Marks the buffer stale and repaints.
    void Redraw();

    // The client pixel of a hall point and the hall point of a client pixel.
    QPoint HallToClient(std::int64_t hx, std::int64_t hy) const;
    QPoint ClientToHall(const QPoint& client) const;
    // The client rectangle of a hall rectangle given by its edges.
    QRect HallRectToClient(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;

    // Draws the hall into a context (the buffer, or an image for the printouts).
    void DrawHall(CDC& dc, const QRect& clientRect) const;

    // The last and first name of a bound member, as the editor looks them up.
    std::function<QString(std::int32_t memberId)> memberName;
    // Who sits on the seat under the client pixel: the bound member's name or
    // the free name; empty elsewhere. A seat is too small for a name, so the
    // pointer resting on it tells.
    QString SeatNameAt(const QPoint& client) const;
    // Who sits on the seat: the bound member's name or the free name; empty for none.
    QString OccupantOf(const SeatMapObject& seat) const;

    // The object the keys act on: the one selected last; null with none selected.
    SeatMapObject* CurrentObject() const;
    // Selects the neighbour the arrow leads to (the top object when nothing
    // is selected) and brings it into view; false at the edge of the hall.
    bool StepTo(SeatMapStep step);
    // Asks the parent to bind the one selected seat or name the one selected
    // object; false, asking nothing, with any other selection.
    bool ConnectSelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void DrawObject(CDC& dc, const SeatMapObject& object) const;
    void DrawHandles(CDC& dc, const SeatMapObject& object) const;
    bool EnsureBackBuffer();
    void paintPreviews(CDC& dc) const;

    void onLeftDown(const QPoint& p, Qt::KeyboardModifiers keys);
    void onLeftUp(const QPoint& p, Qt::KeyboardModifiers keys);
    void onMoveDragging(const QPoint& p);
    void onMoveResizing(const QPoint& hallPoint);
    void updateHoverCursor(const QPoint& hallPoint);
    void updateSelection(const QPoint& p, Qt::KeyboardModifiers keys);
    // Places a new object of the add kind at the pointer, unless one of the
    // same place and size is there.
    void placeObject(const QPoint& p);
    SeatMapObject newObjectAt(const QPoint& p) const;
    void appendDuplicates(const QPoint& hallPoint);
    void connectSeat(SeatMapObject* object);
    void scrollIntoView(const SeatMapObject& object);
    // Tells a screen reader that the object has the focus, or that its name changed.
    void tellReader(const SeatMapObject& object, bool focused);
    LRESULT sendToParent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void showCursor();
    void hideCursor();
    void moveSelected(std::int64_t dx, std::int64_t dy);
    QPoint zoomedDelta(const QPoint& p) const;

    SeatMapHall hall_;

    double zoom_ = 1.0;
    int panX_ = 0;
    int panY_ = 0;
    bool magnet_ = true;
    bool addMode_ = false;
    std::uint8_t addKind_ = SeatMapObject::Seat;
    bool viewMoving_ = false;

    bool buttonDown_ = false;
    bool dragging_ = false;
    bool band_ = false;
    int duplicateDirection_ = 0;
    int resizeHandle_ = 0;
    bool duplicateOnDrag_ = false;
    SeatMapObject* anchor_ = nullptr;
    QPoint dragOffset_;
    QPoint downPoint_;
    // The selection before a press replaced it, given back if the press was a click.
    std::optional<std::vector<SeatMapObject*>> selectionBeforePress_;

    // What is painted over the buffer: the previews, the band, the panning offset.
    std::vector<SeatMapObject> previews_;
    QRect bandRect_;
    std::optional<QPoint> panShift_;

    CMemoryDC backBuffer_;
    bool backBufferValid_ = false;
    bool cursorShown_ = true;
    QFont normalFont_;
    QFont boldFont_;
};
