// The canvas driven by synthetic mouse and key events, hosted alone in a
// parent that records what reaches it. At zoom 1 and pan 0 client pixels are
// hall units, so the points below are both.
#include "core/RegisteredMessages.h"
#include "seating/CSeatsMappingWnd.h"
#include "seating/SeatMapGeometry.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <limits>

namespace {

// Stands in for the window that hosts the canvas. It claims each message it is given, so a test
// can look up afterwards what was sent, in what order and with which parameters.
class Parent : public QWidget, public MessageTarget {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> received;
    // The answer to a request to bind a seat. Nonzero says the parent changed the seat, and the
    // canvas then counts as modified; 0 leaves the flag as it was.
    LRESULT connectAnswer = 1;

    int count(UINT message) const
    {
        return int(
            std::count_if(received.begin(), received.end(), [&](const Message& m) { return m.message == message; }));
    }

protected:
    // Messages are tried first, and ordinary Qt events fall through to QWidget, without which the
    // parent would not show or lay itself out as a widget.
    bool event(QEvent* e) override { return dispatchMessage(e) || QWidget::event(e); }
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Appended in order of arrival, so received.back() is the latest message. Tests that read
        // it rely on nothing else being sent after the one they mean.
        received.push_back({message, wParam, lParam});
        // Other messages leave result as the caller set it.
        if (message == WM_SEATSMAP_CONNECT_SEAT)
            result = connectAnswer;
        return true;
    }
};

// The canvas under test in its parent, with shorthands for input. Each test, and often each case
// in a loop, builds a new one, so no selection, zoom or mode carries over.
struct Canvas {
    Parent parent;
    // Owned by the Qt parent, which deletes it, so there is no delete here. The parent member must
    // stay declared above this one, since its address is used in this initializer.
    CSeatsMappingWnd* wnd = new CSeatsMappingWnd(&parent);

    Canvas()
    {
        parent.resize(400, 300);
        // The identifier the canvas reports in the low word of WM_COMMAND; the test of the left
        // release expects the same 1217.
        wnd->setProperty("ctrlId", 1217);
        // The size matters to the zoom tests: a rectangle of 200 by 150 units fills 400 by 300
        // pixels at zoom 2.
        wnd->setGeometry(0, 0, 400, 300);
        parent.show();
    }

    // Puts an object straight into the hall, past the mouse and the modified flag, so IsModified()
    // stays false until the canvas itself changes something. The hall owns the object; the
    // returned pointer is for looking at it and goes stale once the object is deleted.
    SeatMapObject* add(int x, int y, std::uint8_t kind = SeatMapObject::Seat)
    {
        return wnd->hall().append(NewSeatMapObject(kind, x, y));
    }
    // Writes the selection directly, in the order given. That order shows in later results: copies
    // made by a Ctrl drag come out in it, and the comparisons of selections depend on it.
    void select(std::initializer_list<SeatMapObject*> objects) { wnd->hall().selection = objects; }
    const std::vector<SeatMapObject*>& selection() const { return wnd->hall().selection; }
    size_t objectCount() const { return wnd->hall().objects.size(); }

    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers keys = {})
    {
        // The held buttons are those down after the event, so a release reports none. A move is
        // sent with no button either, which means the canvas has to follow a drag from its press
        // and not from the buttons of the moves.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, p, wnd->mapToGlobal(p), button, held, keys);
        // sendEvent delivers before it returns, so a test can check the result on the next line
        // without running an event loop.
        QApplication::sendEvent(wnd, &event);
    }
    void press(QPoint p, Qt::KeyboardModifiers keys = {}) { mouse(QEvent::MouseButtonPress, Qt::LeftButton, p, keys); }
    void move(QPoint p, Qt::KeyboardModifiers keys = {}) { mouse(QEvent::MouseMove, Qt::NoButton, p, keys); }
    void release(QPoint p, Qt::KeyboardModifiers keys = {})
    {
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, p, keys);
    }
    void click(QPoint p, Qt::KeyboardModifiers keys = {})
    {
        press(p, keys);
        release(p, keys);
    }
    // Goes through the midpoint, so the canvas sees two moves before the release. The expected
    // positions depend on the whole distance, so snapping at the first move must not add up with
    // snapping at the second.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        press(from, keys);
        move((from + to) / 2, keys);
        move(to, keys);
        release(to, keys);
    }
    void rightClick(QPoint p)
    {
        mouse(QEvent::MouseButtonPress, Qt::RightButton, p);
        mouse(QEvent::MouseButtonRelease, Qt::RightButton, p);
    }
    // Follows the order in which Qt reports a double click: press, release, double click, release.
    // The canvas therefore handles a plain click on the same point first.
    void doubleClick(QPoint p)
    {
        click(p);
        mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, p);
        release(p);
    }
    // Sends the press alone; no key release follows.
    void key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, keys);
        QApplication::sendEvent(wnd, &event);
    }
};

QPoint at(const SeatMapObject* o) { return QPoint(o->x, o->y); }

} // namespace

// The seats are 20 units wide and high, so they cover 100-120 and 110-130 and the point (115, 115)
// lies in both. Selecting by itself does not mark the hall as modified.
TEST(SeatsMappingWnd, AClickOnOverlappingObjectsSelectsTheLastAppended)
{
    Canvas c;
    c.add(100, 100);
    SeatMapObject* top = c.add(110, 110);
    c.click({115, 115});
    EXPECT_EQ(std::vector {top}, c.selection());
    EXPECT_FALSE(c.wnd->IsModified());
}

// The arrows alone move the selection; Ctrl with an arrow walks the seats.
TEST(SeatsMappingWnd, ArrowKeysSnapTheAnchorToTheGridWithTheMagnet)
{
    // The expected values fit a step of 10 followed by rounding down to a multiple of 10: left 15
    // - 10 = 5 gives 0, right 15 + 10 = 25 gives 20, up 25 - 10 = 15 gives 10, down 25 + 10 = 35
    // gives 30. A -1 marks the axis that is not checked.
    struct Case {
        int key;
        int x;
        int y;
    };
    // The anchor at (15, 25); only the axis of the arrow is checked.
    const Case cases[] = {
        {Qt::Key_Left, 0, -1},
        {Qt::Key_Right, 20, -1},
        {Qt::Key_Up, -1, 10},
        {Qt::Key_Down, -1, 30},
    };
    for (const Case& k : cases) {
        Canvas c;
        SeatMapObject* anchor = c.add(15, 25);
        SeatMapObject* other = c.add(100, 107);
        // The anchor comes second in the selection on purpose: it is chosen by its place at the
        // left and top, not by the order of selecting.
        c.select({other, anchor});
        c.key(k.key);
        // The shift the anchor really made after snapping. For the left arrow it is -15 across, so
        // the other seat must go from 100 to 85 even though that is off the grid.
        const QPoint moved = at(anchor) - QPoint(15, 25);
        if (k.x >= 0) {
            EXPECT_EQ(k.x, anchor->x) << k.key;
        }
        if (k.y >= 0) {
            EXPECT_EQ(k.y, anchor->y) << k.key;
        }
        EXPECT_EQ(QPoint(100, 107) + moved, at(other)) << "the others move by the same amounts";
        EXPECT_TRUE(c.wnd->IsModified());
    }
}

// Without the magnet no rounding takes place: two steps left take 15 to 13 and one step down takes
// 25 to 26.
TEST(SeatsMappingWnd, ArrowKeysWithoutTheMagnetMoveByOneUnit)
{
    Canvas c;
    c.wnd->SetMagnet(false);
    SeatMapObject* seat = c.add(15, 25);
    c.select({seat});
    for (int key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Down})
        c.key(key);
    EXPECT_EQ(QPoint(13, 26), at(seat));
}

TEST(SeatsMappingWnd, ArrowsWithNothingSelectedAndDeleteKey)
{
    Canvas c;
    SeatMapObject* seat = c.add(15, 25);
    c.key(Qt::Key_Right);
    EXPECT_EQ(QPoint(15, 25), at(seat));
    EXPECT_FALSE(c.wnd->IsModified());
    // With Ctrl the same key changes the selection and leaves the seat where it is, so the hall
    // stays unmodified.
    c.key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(std::vector {seat}, c.selection()) << "the walk starts at the top seat";
    EXPECT_EQ(QPoint(15, 25), at(seat));
    EXPECT_FALSE(c.wnd->IsModified());
    c.select({});
    c.select({seat});
    // Removes the object from both the hall and the selection, so no stale pointer stays selected.
    // The local seat must not be read after this line.
    c.key(Qt::Key_Delete);
    EXPECT_EQ(0u, c.objectCount());
    EXPECT_TRUE(c.selection().empty());
    EXPECT_TRUE(c.wnd->IsModified());
}

// Enter, the menu key and Shift+F10 ask to bind the one selected seat, as a
// double click does; with no seat or several selected they ask nothing.
TEST(SeatsMappingWnd, EnterAndTheMenuKeyAskToBindTheOneSelectedSeat)
{
    struct Press {
        int key;
        Qt::KeyboardModifiers keys;
    };
    // Qt reports the Enter of the number pad as Key_Enter with KeypadModifier, apart from
    // Key_Return, so both are tried.
    const Press presses[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const Press& press : presses) {
        Canvas c;
        SeatMapObject* first = c.add(0, 0);
        SeatMapObject* second = c.add(30, 0);
        c.key(press.key, press.keys);
        EXPECT_EQ(0, c.parent.count(WM_SEATSMAP_CONNECT_SEAT)) << "nothing selected, key " << press.key;
        // The first step of the walk selects the seat at (0, 0), the second goes on to the one at
        // (30, 0), which is why the request must name the second seat.
        c.key(Qt::Key_Right, Qt::ControlModifier);
        c.key(Qt::Key_Right, Qt::ControlModifier);
        c.key(press.key, press.keys);
        ASSERT_EQ(1, c.parent.count(WM_SEATSMAP_CONNECT_SEAT)) << press.key;
        EXPECT_EQ(LPARAM(second), c.parent.received.back().lParam) << press.key;
        EXPECT_TRUE(c.wnd->IsModified()) << "bound, key " << press.key;
        // The count runs on from the request above, so it has to stay at 1.
        c.select({first, second});
        c.key(press.key, press.keys);
        EXPECT_EQ(1, c.parent.count(WM_SEATSMAP_CONNECT_SEAT)) << "two selected, key " << press.key;
    }
}

// What a reader meets in the map: a list of its objects, each seat told by
// its row, its block and number and who sits there; its press binds the seat.
TEST(SeatsMappingWnd, AReaderHearsEachSeatAndItsPressAsksToBindIt)
{
    Canvas c;
    // The canvas knows members by id and asks this function for the name. An empty answer, as for
    // id 99, makes the text fall back to "member 99".
    c.wnd->memberName = [](std::int32_t id) { return id == 7 ? QStringLiteral("Cohen Moshe") : QString(); };
    SeatMapObject* bound = c.add(0, 0);
    bound->memberId = 7;
    SeatMapObject* guest = c.add(30, 0);
    guest->name = QStringLiteral("Levi");
    guest->firstName = QStringLiteral("Dana");
    SeatMapObject* below = c.add(0, 30);
    SeatMapObject* gone = c.add(30, 30);
    gone->memberId = 99; // a member no longer on the file
    // The seat of the unknown member gets a block but no seat number. Its text then says it has no
    // number and leaves the block out as well.
    for (SeatMapObject* seat : {bound, guest, below, gone})
        seat->block = 1;
    bound->seatNumber = 1;
    guest->seatNumber = 2;
    below->seatNumber = 3;
    SeatMapObject* ark = c.add(100, 0, SeatMapObject::NamedObject);
    ark->name = QStringLiteral("Ark");
    c.add(200, 0, SeatMapObject::NamedObject);

    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(c.wnd);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->role(), QAccessible::List);
    EXPECT_EQ(map->text(QAccessible::Name), "Seats map");
    ASSERT_EQ(map->childCount(), 6);
    // In the order in which the objects were added. Seats at y 0 make row 1 and those at y 30 row
    // 2, block 1 is read as A, and a named object is told by its name without a row.
    const QString heard[] = {"Row 1, block A, seat 1, Cohen Moshe", "Row 1, block A, seat 2, Levi Dana",
        "Row 2, block A, seat 3, free", "Row 2, seat without a number, member 99", "Ark", "Object without a name"};
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface* item = map->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), heard[i]);
        EXPECT_EQ(map->indexOfChild(item), i);
        EXPECT_EQ(item, map->child(i)) << "one interface per object";
    }

    c.key(Qt::Key_Down, Qt::ControlModifier); // the walk starts at the top-left seat
    c.key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(std::vector {below}, c.selection());
    EXPECT_TRUE(map->child(2)->state().selected);
    EXPECT_FALSE(map->child(0)->state().selected);
    // The value of the list is the text of the selected seat, so a reader hears where the walk has
    // come to.
    EXPECT_EQ(map->text(QAccessible::Value), heard[2]);

    QAccessibleActionInterface* press = map->child(1)->actionInterface();
    ASSERT_NE(press, nullptr);
    // The press acts on its own item, not on the selection: the seat below is selected, yet the
    // request must carry the guest.
    press->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(1, c.parent.count(WM_SEATSMAP_CONNECT_SEAT));
    EXPECT_EQ(LPARAM(guest), c.parent.received.back().lParam);

    // Fetched before the deletion to check that an interface a reader still holds turns invalid
    // instead of reaching into a removed object.
    QAccessibleInterface* arkHeard = map->child(4);
    c.select({ark});
    c.wnd->DeleteSelection();
    EXPECT_EQ(map->childCount(), 5);
    EXPECT_FALSE(arkHeard->isValid()) << "an object deleted is no longer read";
    // The objects after the deleted one move up, so the nameless object goes from index 5 to 4.
    EXPECT_EQ(map->child(4)->text(QAccessible::Name), "Object without a name");
}

// The right edge goes to the pointer itself, not by the distance dragged: 147 - 100 = 47. With the
// magnet 147 first drops to 140, which gives 40. Pointer 103 would leave a width of 0 and pointer
// 40 a negative one; both stop at 10.
TEST(SeatsMappingWnd, ResizingANamedObjectStopsAtTenAndSnapsToTheGrid)
{
    struct Case {
        bool magnet;
        int pointerX;
        int width;
    };
    // The object spans 100-160; its right handle (7) lies at 165-170.
    const Case cases[] = {{true, 147, 40}, {false, 147, 47}, {true, 103, 10}, {false, 40, 10}};
    for (const Case& k : cases) {
        Canvas c;
        c.wnd->SetMagnet(k.magnet);
        SeatMapObject* table = c.add(100, 100, SeatMapObject::NamedObject);
        c.select({table});
        c.drag({167, 130}, {k.pointerX, 130});
        EXPECT_EQ(k.width, table->width) << k.pointerX;
        EXPECT_EQ(60, table->height);
        EXPECT_EQ(QPoint(100, 100), at(table));
    }
}

TEST(SeatsMappingWnd, ResizingFromTheTopLeftKeepsTheBottomRightCorner)
{
    Canvas c;
    SeatMapObject* table = c.add(100, 100, SeatMapObject::NamedObject);
    c.select({table});
    // The corner at (160, 160) stays put while the top left goes to the pointer, so the size
    // becomes 160 - 130 = 30 by 160 - 140 = 20. Both coordinates are already on the grid, so the
    // magnet changes nothing.
    c.drag({92, 92}, {130, 140}); // handle 1
    EXPECT_EQ(30, table->width);
    EXPECT_EQ(20, table->height);
    EXPECT_EQ(QPoint(130, 140), at(table));
}

// The pointer ends 55 units past the right edge at 120, which is 2.75 widths of 20. With the
// magnet that gives two copies, at 120 and 140; without it a third one follows at 160.
TEST(SeatsMappingWnd, DragFromASeatsEdgeHandleAddsCopies)
{
    struct Case {
        bool magnet;
        size_t copies;
    };
    for (const Case& k : {Case {true, 2}, Case {false, 3}}) {
        Canvas c;
        c.wnd->SetMagnet(k.magnet);
        SeatMapObject* seat = c.add(100, 100);
        c.select({seat});
        c.drag({127, 110}, {120 + 55, 110});
        // The original keeps index 0 and the copies are appended after it, nearest first, which
        // the loop below relies on.
        ASSERT_EQ(1 + k.copies, c.objectCount()) << k.magnet;
        for (size_t i = 1; i <= k.copies; ++i) {
            EXPECT_EQ(100 + 20 * int(i), c.wnd->hall().objects[i]->x);
            EXPECT_EQ(100, c.wnd->hall().objects[i]->y);
        }
        EXPECT_EQ(std::vector {seat}, c.selection()) << "the copies are not selected";
        EXPECT_TRUE(c.wnd->IsModified());
    }
}

// The steps would land at y 120, 140 and 160. The seat already at 140 costs that one copy but does
// not end the run, so two are added to the two seats there were.
TEST(SeatsMappingWnd, CopiesFromAHandleSkipPlacesAlreadyTaken)
{
    Canvas c;
    SeatMapObject* seat = c.add(100, 100);
    c.add(100, 140);
    c.select({seat});
    c.drag({110, 127}, {110, 120 + 60}); // down, three steps
    ASSERT_EQ(4u, c.objectCount());
    EXPECT_EQ(120, c.wnd->hall().objects[2]->y);
    EXPECT_EQ(160, c.wnd->hall().objects[3]->y);
}

// Copies are spaced by the size of the seat, and a step of 0 would never get past the limit. One
// bad side is enough to give none, even for copies running along the good side.
TEST(SeatsMappingWnd, SeatsWithoutASizeGiveNoCopies)
{
    SeatMapObject seat = NewSeatMapObject(SeatMapObject::Seat, 0, 0);
    for (auto [width, height] : {std::pair {0, 20}, {20, 0}, {-20, 20}}) {
        seat.width = width;
        seat.height = height;
        // Counts through the directions as integers from DuplicateLeft to DuplicateDown.
        for (int direction = DuplicateLeft; direction <= DuplicateDown; ++direction)
            EXPECT_TRUE(DuplicatesToward(seat, direction, -500, 500, false).empty());
    }
}

TEST(SeatsMappingWnd, AddModePlacesOnTheGridAndEndsAfterOneClick)
{
    Canvas c;
    c.wnd->SetAddMode(true, SeatMapObject::Seat);
    c.move({107, 113});
    c.click({107, 113});
    ASSERT_EQ(1u, c.objectCount());
    // The seat is centred on the pointer and then rounded down to the grid: 107 - 10 = 97 gives
    // 90, and 113 - 10 = 103 gives 100.
    EXPECT_EQ(QPoint(90, 100), at(c.wnd->hall().objects[0].get()));
    EXPECT_EQ(20, c.wnd->hall().objects[0]->width);
    EXPECT_EQ(std::vector {c.wnd->hall().objects[0].get()}, c.selection());
    EXPECT_FALSE(c.wnd->IsAddMode());
    // The parent gets this message whenever a left click ends the mode, also after a successful
    // placing, so it can't be read as a sign that nothing was added.
    EXPECT_EQ(1, c.parent.count(WM_SEATSMAP_ADD_CANCELED));
    EXPECT_TRUE(c.wnd->IsModified());
}

// The click at (100, 100) centres the new seat at (90, 90), exactly where one already stands.
TEST(SeatsMappingWnd, AddModeOnAnOccupiedPlaceAddsNothingAndStillEnds)
{
    Canvas c;
    c.add(90, 90);
    c.wnd->SetAddMode(true, SeatMapObject::Seat);
    c.click({100, 100});
    EXPECT_EQ(1u, c.objectCount());
    EXPECT_FALSE(c.wnd->IsAddMode());
    EXPECT_FALSE(c.wnd->IsModified());
    EXPECT_EQ(1, c.parent.count(WM_SEATSMAP_ADD_CANCELED));
}

// Unlike a left click, a right click leaves the mode on and sends no message about its end. The
// third click repeats the place of the second and adds nothing. Each placed object joins the
// selection, which ends with two.
TEST(SeatsMappingWnd, RightClicksInAddModePlaceOneAfterAnother)
{
    Canvas c;
    c.wnd->SetAddMode(true, SeatMapObject::NamedObject);
    c.rightClick({100, 100});
    c.rightClick({200, 100});
    c.rightClick({200, 100});
    ASSERT_EQ(2u, c.objectCount());
    EXPECT_EQ(60, c.wnd->hall().objects[1]->width);
    EXPECT_EQ(SeatMapObject::NamedObject, c.wnd->hall().objects[1]->kind);
    EXPECT_TRUE(c.wnd->IsAddMode());
    EXPECT_EQ(2u, c.selection().size());
    EXPECT_EQ(0, c.parent.count(WM_SEATSMAP_ADD_CANCELED));
}

TEST(SeatsMappingWnd, RightClickBindsWithNothingSelectedAndOpensTheMenuOtherwise)
{
    Canvas c;
    SeatMapObject* seat = c.add(100, 100);
    c.rightClick({110, 110});
    ASSERT_EQ(1, c.parent.count(WM_SEATSMAP_CONNECT_SEAT));
    EXPECT_EQ(LPARAM(seat), c.parent.received.back().lParam);
    // The seat travels in both parameters.
    EXPECT_EQ(WPARAM(seat), c.parent.received.back().wParam);
    EXPECT_TRUE(c.wnd->IsModified()) << "the parent answered that it changed the seat";

    c.select({seat});
    // A selection turns the same click on the same seat into a request for the menu. The later
    // click at (300, 250) hits no object, so the menu comes up there even with nothing selected.
    c.rightClick({110, 110});
    c.select({});
    c.rightClick({300, 250});
    EXPECT_EQ(1, c.parent.count(WM_SEATSMAP_CONNECT_SEAT));
    EXPECT_EQ(2, c.parent.count(WM_SEATSMAP_CONTEXT_MENU));
}

// Asking and changing are separate: the parent is asked once, and its 0 keeps the hall unmodified.
// The second double click falls on an empty place, so the count stays at 1.
TEST(SeatsMappingWnd, DoubleClickAsksToBindAndAZeroAnswerChangesNothing)
{
    Canvas c;
    c.parent.connectAnswer = 0;
    c.add(100, 100);
    c.doubleClick({110, 110});
    EXPECT_EQ(1, c.parent.count(WM_SEATSMAP_CONNECT_SEAT));
    EXPECT_FALSE(c.wnd->IsModified());
    c.doubleClick({300, 250});
    EXPECT_EQ(1, c.parent.count(WM_SEATSMAP_CONNECT_SEAT));
}

TEST(SeatsMappingWnd, DraggingMovesTheSelectionWithTheAnchorOnTheGrid)
{
    Canvas c;
    SeatMapObject* a = c.add(15, 20);
    SeatMapObject* b = c.add(100, 25);
    c.select({b, a}); // a lies left of b and above it: a snaps
    // The press falls on b, yet a remains the anchor. Snapping cuts the shift of (37, 32) to (35,
    // 30), and b moves by just that, to (135, 55), without being snapped itself.
    c.drag({110, 30}, {147, 62});
    EXPECT_EQ(QPoint(50, 50), at(a)); // 15 + 37 = 52 -> 50, 20 + 32 = 52 -> 50
    EXPECT_EQ(QPoint(135, 55), at(b));
    EXPECT_EQ(2u, c.objectCount());
}

TEST(SeatsMappingWnd, CtrlDragMovesCopiesAndCtrlClickOnlyAddsToTheSelection)
{
    Canvas c;
    SeatMapObject* a = c.add(100, 100);
    SeatMapObject* b = c.add(200, 100);
    c.select({a, b});
    // The copies are what moves: the originals stay at y 100, and the selection passes to the
    // copies in the same order.
    c.drag({110, 110}, {110, 160}, Qt::ControlModifier);
    ASSERT_EQ(4u, c.objectCount());
    EXPECT_EQ(QPoint(100, 100), at(a));
    EXPECT_EQ(QPoint(200, 100), at(b));
    ASSERT_EQ(2u, c.selection().size());
    EXPECT_EQ(QPoint(100, 150), at(c.selection()[0]));
    EXPECT_EQ(QPoint(200, 150), at(c.selection()[1]));

    c.select({a});
    // Pressed and released on one point, so there is no move and nothing is copied; b joins the
    // selection after a.
    c.click({210, 110}, Qt::ControlModifier);
    EXPECT_EQ(4u, c.objectCount());
    EXPECT_EQ((std::vector {a, b}), c.selection());
}

TEST(SeatsMappingWnd, ClicksWithShiftAndCtrlShiftTakeAwayAndToggle)
{
    Canvas c;
    SeatMapObject* a = c.add(100, 100);
    SeatMapObject* b = c.add(200, 100);
    c.select({a, b});
    c.click({110, 110}, Qt::ShiftModifier);
    EXPECT_EQ(std::vector {b}, c.selection());
    // The toggle puts a back at the end of the selection, not in its old place, hence {b, a}.
    c.click({110, 110}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ((std::vector {b, a}), c.selection());
    c.click({210, 110}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(std::vector {a}, c.selection());
    // A plain click on an empty place clears the selection but deletes nothing.
    c.click({300, 250});
    EXPECT_TRUE(c.selection().empty());
    EXPECT_EQ(0u + 2, c.objectCount());
}

TEST(SeatsMappingWnd, BandsSelectTheSameInBothDirectionsEdgesIncluded)
{
    struct Case {
        QPoint from;
        QPoint to;
    };
    // Seats at 100-120 and 200-220 across; the band touches the first at
    // its right edge and the second at its left edge; the third lies outside.
    const Case cases[] = {{{120, 90}, {200, 130}}, {{200, 130}, {120, 90}}, {{200, 90}, {120, 130}}};
    for (const Case& k : cases) {
        Canvas c;
        SeatMapObject* a = c.add(100, 100);
        SeatMapObject* b = c.add(200, 100);
        c.add(300, 200);
        // Each band starts outside the seats, above or below them; a press on a seat would drag
        // it. The selection comes out as {a, b} even when the band is drawn from right to left.
        c.drag(k.from, k.to);
        EXPECT_EQ((std::vector {a, b}), c.selection());
        EXPECT_EQ(QPoint(100, 100), at(a));
        EXPECT_FALSE(c.wnd->IsModified());
    }
}

TEST(SeatsMappingWnd, PanningChangesNeitherTheHallNorTheModifiedFlag)
{
    Canvas c;
    SeatMapObject* seat = c.add(100, 100);
    // While this mode is on, a left drag shifts the view by the distance of the pointer, here (30,
    // 40), in place of drawing a selection band.
    c.wnd->SetViewMoving(true);
    c.drag({50, 50}, {80, 90});
    EXPECT_EQ(QPoint(30, 40), c.wnd->Pan());
    EXPECT_EQ(QPoint(100, 100), at(seat));
    EXPECT_FALSE(c.wnd->IsModified());
    EXPECT_EQ(0, c.parent.count(WM_COMMAND)) << "a pan is not reported";
    EXPECT_EQ(QPoint(130, 140), c.wnd->HallToClient(100, 100));
}

// The message goes out even for a click that hits nothing and changes nothing. A release that ends
// a pan is the exception, as the test above shows. The high word is 0 and lParam carries the
// canvas pointer.
TEST(SeatsMappingWnd, EveryLeftReleaseTellsTheParent)
{
    Canvas c;
    c.click({50, 50});
    ASSERT_EQ(1, c.parent.count(WM_COMMAND));
    const auto& m = c.parent.received.back();
    EXPECT_EQ(1217u, LOWORD(m.wParam));
    EXPECT_EQ(0u, HIWORD(m.wParam));
    EXPECT_EQ(LPARAM(c.wnd), m.lParam);
}

TEST(SeatsMappingWnd, DuplicateBesideTakesTheFirstFreePlace)
{
    Canvas c;
    SeatMapObject* seat = c.add(0, 0);
    c.add(20, 0); // the place to the right is taken, the one below is free
    c.select({seat});
    c.wnd->DuplicateSelectionBeside();
    ASSERT_EQ(3u, c.objectCount());
    // The copy stands one seat height below the original and takes over the selection.
    EXPECT_EQ(QPoint(0, 20), at(c.selection().front()));
    EXPECT_EQ(QPoint(0, 0), at(seat));
}

// The eight seats around the middle one leave no place beside it, so nothing is added at once. The
// canvas remembers the request instead, and the next drag acts as if Ctrl were held: a copy moves
// and the original stays.
TEST(SeatsMappingWnd, DuplicateBesideWithNoRoomDragsACopyNext)
{
    Canvas c;
    SeatMapObject* seat = c.add(100, 100);
    for (int dx : {-20, 0, 20}) {
        for (int dy : {-20, 0, 20}) {
            if (dx || dy)
                c.add(100 + dx, 100 + dy);
        }
    }
    c.select({seat});
    c.wnd->DuplicateSelectionBeside();
    EXPECT_EQ(9u, c.objectCount());
    c.drag({110, 110}, {110, 250});
    EXPECT_EQ(10u, c.objectCount());
    EXPECT_EQ(QPoint(100, 100), at(seat));
}

TEST(SeatsMappingWnd, ZoomStaysWithinItsRange)
{
    Canvas c;
    c.wnd->SetZoom(0);
    EXPECT_EQ(CSeatsMappingWnd::kMinZoom, c.wnd->Zoom());
    c.wnd->SetZoom(1e12);
    EXPECT_EQ(CSeatsMappingWnd::kMaxZoom, c.wnd->Zoom());
    // NaN compares false with both limits, so clamping alone would let it through. It is ignored
    // and the zoom set before it stays.
    c.wnd->SetZoom(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(CSeatsMappingWnd::kMaxZoom, c.wnd->Zoom());

    const int big = std::numeric_limits<int>::max();
    // Pan and coordinate add up to twice the largest int and are then multiplied by the zoom. The
    // result must stop at the limit of int; wrapping round would make it negative.
    c.wnd->SetPan(big, big);
    const QPoint far = c.wnd->HallToClient(big, big);
    EXPECT_GT(far.x(), 0);
    EXPECT_GT(far.y(), 0);
    c.wnd->SetZoom(0);
    const QPoint hall = c.wnd->ClientToHall({-big, -big});
    EXPECT_EQ(std::numeric_limits<int>::min(), hall.x());
}

TEST(SeatsMappingWnd, FitToRectFillsTheCanvasAndIgnoresEmptyRectangles)
{
    Canvas c;
    // The right and bottom edges count as part of the rectangle: 299 - 100 + 1 = 200 units on 400
    // pixels and 199 - 50 + 1 = 150 on 300 both give zoom 2. The pan is in hall units, added
    // before zooming, so it is -100 and not -200.
    c.wnd->FitToRect(100, 50, 299, 199);
    EXPECT_DOUBLE_EQ(2.0, c.wnd->Zoom());
    EXPECT_EQ(QPoint(-100, -50), c.wnd->Pan());
    EXPECT_EQ(QPoint(0, 0), c.wnd->HallToClient(100, 50));

    c.wnd->FitToRect(10, 10, 9, 500); // no width
    // The edges are the wrong way round and as far apart as int allows, so their difference does
    // not fit an int. It must still count as empty.
    c.wnd->FitToRect(std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::min(), 10);
    EXPECT_DOUBLE_EQ(2.0, c.wnd->Zoom());
    c.wnd->FitToRect(0, 0, 1'000'000'000, 1'000'000'000);
    EXPECT_EQ(CSeatsMappingWnd::kMinZoom, c.wnd->Zoom());

    c.wnd->resize(0, 0);
    c.wnd->FitToRect(0, 0, 9, 9);
    EXPECT_EQ(CSeatsMappingWnd::kMinZoom, c.wnd->Zoom()) << "an empty canvas keeps its view";
}

TEST(SeatsMappingWnd, ClearHallEmptiesTheHallAndResetsTheView)
{
    Canvas c;
    // Everything ClearHall resets is first moved off its initial value, so a reset left out would
    // show.
    c.select({c.add(0, 0)});
    c.wnd->SetModified(true);
    c.wnd->SetZoom(3);
    c.wnd->SetPan(5, 6);
    c.wnd->SetAddMode(true);
    c.wnd->SetViewMoving(true);
    c.wnd->ClearHall();
    EXPECT_EQ(0u, c.objectCount());
    EXPECT_TRUE(c.selection().empty());
    EXPECT_FALSE(c.wnd->IsModified());
    EXPECT_EQ(1.0, c.wnd->Zoom());
    EXPECT_EQ(QPoint(), c.wnd->Pan());
    EXPECT_FALSE(c.wnd->IsAddMode());
    EXPECT_FALSE(c.wnd->IsViewMoving());
}

TEST(SeatsMappingWnd, SerializeHallNeedsABlob)
{
    Canvas c;
    c.add(10, 20);
    EXPECT_FALSE(c.wnd->SerializeHall(nullptr));
    QByteArray blob;
    HallBounds bounds;
    EXPECT_TRUE(c.wnd->SerializeHall(&blob, &bounds));
    // 12 bytes of header, 32 for an object without texts and 4 trailing zero bytes.
    EXPECT_EQ(12 + 36, blob.size());
    EXPECT_EQ((HallBounds {10, 20, 30, 40}), bounds);
}

// The handles lie just outside the object at 100-160, so 92 meets those on the left or top and 167
// those on the right or bottom. Opposite corners share a diagonal cursor, and inside the object
// the arrow returns. The object has to be selected first.
TEST(SeatsMappingWnd, HoveringAHandleShowsItsCursor)
{
    Canvas c;
    SeatMapObject* table = c.add(100, 100, SeatMapObject::NamedObject);
    c.select({table});
    struct Case {
        QPoint p;
        Qt::CursorShape shape;
    };
    const Case cases[] = {{{92, 92}, Qt::SizeFDiagCursor}, {{92, 167}, Qt::SizeBDiagCursor},
        {{167, 130}, Qt::SizeHorCursor}, {{130, 167}, Qt::SizeVerCursor}, {{130, 130}, Qt::ArrowCursor}};
    for (const Case& k : cases) {
        c.move(k.p);
        EXPECT_EQ(k.shape, c.wnd->cursor().shape()) << k.p.x() << "," << k.p.y();
    }
}
