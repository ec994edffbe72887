/*
 * Drives the design surface with synthetic mouse and key events, then checks where its items and
 * handles ended up and which messages its window received. An item's place is held both by its
 * widget and by the rectangles stored in the surface's list, and many tests compare the two
 * because an edit must keep them in step. Expected edges are left, top, right and bottom, with
 * right and bottom being left plus width and top plus height. Adding an item selects it, sets the
 * changed flag and sends a message, so tests of a later action first clear whichever of these they
 * check.
 */
#include "DisplayTestSupport.h"

#include "display/CPresentorItem_Image.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"
#include "display/CPresentorWnd_Handle.h"
#include "display/CPresentorWnd_Scroll.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

using Edges = std::array<int, 4>;

// The designer's arrangement: a window holding the scrolling frame holding
// the surface, every message of the surface recorded by the window.
class SurfaceTest : public testing::Test {
protected:
    // The window is larger than the 800x600 surface, so nothing is scrolled at the start. It is
    // shown last because isVisible() is false for any child of a hidden window.
    void SetUp() override
    {
        window.resize(1000, 800);
        frame = new CPresentorWnd_Scroll(&window);
        frame->setGeometry(0, 0, 1000, 800);
        surface = new CPresentorWnd(&window);
        surface->CreateHandles();
        frame->SetContent(surface);
        window.show();
    }
    void TearDown() override
    {
        // The frame lets go of the surface before it is deleted. Deleting it here also takes it
        // off its Qt parent, so the window does not delete it again.
        frame->SetContent(nullptr);
        delete surface;
    }

    // The four -1 values ask for the default position and size.
    CPresentorItem_RichText* addDefaultText()
    {
        return surface->AddRichTextItem(-1, -1, -1, -1, rtfLines(2), 0xFFFFFF, 70, 3, 0, false, 2, 0);
    }
    // The arguments are a corner and a size, not two corners, and the size may be negative.
    CPresentorItem_Image* addImage(int x, int y, int cx, int cy)
    {
        return surface->AddImageItem(x, y, cx, cy, solidPicture(20, 10), 0xFFFFFF, true, true, 1, 0);
    }

    // A mouse event at a point of the surface, delivered to the widget under
    // it (or, while a button is held, to the one that was pressed).
    void mouse(QWidget* target, QEvent::Type type, QPoint onSurface, Qt::MouseButton button = Qt::LeftButton,
        Qt::MouseButtons held = Qt::NoButton)
    {
        // Mapped afresh for each event, since a drag can move the target between two calls and the
        // same surface point then has other local coordinates.
        const QPointF local = target->mapFrom(surface, onSurface);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Follows Qt's conventions: a move names no button but reports the left one as held, and the
    // release no longer counts it as held. The halfway move makes the drag arrive in two steps, so
    // an error that adds up from move to move would show.
    void drag(QWidget* target, QPoint from, QPoint to)
    {
        mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(target, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(target, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Sent straight to the target, whichever widget has the focus.
    void key(QWidget* target, int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    QPoint handleCentre(int kind) const { return surface->GetHandle(kind)->geometry().center(); }
    // True only if all eight handles, kinds 0 to 7, are visible; one hidden handle is enough for
    // false.
    bool handlesShown() const
    {
        for (int kind = 0; kind < 8; ++kind)
            if (!surface->GetHandle(kind)->isVisible())
                return false;
        return true;
    }

    MessageRecorder window;
    CPresentorWnd_Scroll* frame = nullptr;
    CPresentorWnd* surface = nullptr;
};

TEST_F(SurfaceTest, ADefaultTextItemIsCentredAndSelected)
{
    CPresentorItem_RichText* item = addDefaultText();
    EXPECT_EQ(QSize(800, 600), surface->size());
    // A 200x200 item centred on 800x600: (800 - 200) / 2 = 300 and (600 - 200) / 2 = 200.
    EXPECT_EQ((Edges {300, 200, 500, 400}), edges(item->geometry()));
    ASSERT_EQ(1u, surface->GetItems().size());
    EXPECT_EQ((Edges {300, 200, 500, 400}), edges(surface->GetItems().front().designRect));
    EXPECT_EQ(item, surface->GetSelectedWindow());
    EXPECT_TRUE(handlesShown());
    // Handles sit outside the item: the top left one starts 5 pixels before the corner at 300,
    // 200, the bottom right one exactly at 500, 400.
    EXPECT_EQ(QPoint(295, 195), surface->GetHandle(CPresentorWnd_Handle::TopLeft)->pos());
    EXPECT_EQ(QPoint(500, 400), surface->GetHandle(CPresentorWnd_Handle::BottomRight)->pos());
    EXPECT_EQ(1, window.count(WM_PRESENTOR_SELECTION_CHANGED)) << "forwarded by the frame";
    EXPECT_TRUE(surface->IsChanged());
}

TEST_F(SurfaceTest, AStoredNegativeSizeIsTurnedTheRightWayRound)
{
    CPresentorItem_Image* item = addImage(100, 100, -50, -40);
    // The size runs back from the corner: 100 - 50 = 50 and 100 - 40 = 60, so the given point
    // becomes the bottom right.
    EXPECT_EQ((Edges {50, 60, 100, 100}), edges(item->geometry()));
    EXPECT_EQ((Edges {50, 60, 100, 100}), edges(surface->GetItems().back().designRect));
}

TEST_F(SurfaceTest, DraggingTheTopLeftHandleShrinksTheItem)
{
    addDefaultText();
    QWidget* handle = surface->GetHandle(CPresentorWnd_Handle::TopLeft);
    // Adding the item set the flag; cleared here, it can only be set again by the drag.
    surface->SetChanged(false);
    drag(handle, handleCentre(CPresentorWnd_Handle::TopLeft), handleCentre(CPresentorWnd_Handle::TopLeft) + QPoint(10, 10));
    EXPECT_EQ((Edges {310, 210, 500, 400}), edges(surface->GetSelectedWindow()->geometry()));
    EXPECT_EQ((Edges {310, 210, 500, 400}), edges(surface->GetItems().front().designRect));
    EXPECT_EQ((Edges {310, 210, 500, 400}), edges(surface->GetItems().front().displayRect));
    EXPECT_EQ(QPoint(305, 205), surface->GetHandle(CPresentorWnd_Handle::TopLeft)->pos());
    EXPECT_TRUE(surface->IsChanged());
}

TEST_F(SurfaceTest, AnEdgeDraggedPastItsOppositeIsStoredTheRightWayRound)
{
    addDefaultText();
    QWidget* handle = surface->GetHandle(CPresentorWnd_Handle::Right);
    const QPoint from = handleCentre(CPresentorWnd_Handle::Right);
    mouse(handle, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(handle, QEvent::MouseMove, from - QPoint(150, 0), Qt::NoButton, Qt::LeftButton);
    // The right edge goes from 500 to 250, past the left edge at 300, so the two swap roles and
    // the item spans 250 to 300 while the button is still down.
    mouse(handle, QEvent::MouseMove, from - QPoint(250, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ((Edges {250, 200, 300, 400}), edges(surface->GetSelectedWindow()->geometry()));
    // After the crossing the drag still counts from where it was pressed: 500 - 240 = 260, with
    // 300 as the fixed edge.
    mouse(handle, QEvent::MouseMove, from - QPoint(240, 0), Qt::NoButton, Qt::LeftButton);
    mouse(handle, QEvent::MouseButtonRelease, from - QPoint(240, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ((Edges {260, 200, 300, 400}), edges(surface->GetItems().front().designRect));
    EXPECT_EQ((Edges {260, 200, 300, 400}), edges(surface->GetSelectedWindow()->geometry()));
}

TEST_F(SurfaceTest, DraggingAnItemMovesItAndClickingTheSurfaceClearsTheSelection)
{
    CPresentorItem_RichText* item = addDefaultText();
    // The item moves by the pointer's travel, 30 right and 10 up, wherever inside it the press
    // landed.
    drag(item, {350, 250}, {380, 240});
    EXPECT_EQ((Edges {330, 190, 530, 390}), edges(surface->GetItems().front().designRect));

    window.received.clear();
    mouse(surface, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    mouse(surface, QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(nullptr, surface->GetSelectedWindow());
    EXPECT_FALSE(surface->GetHandle(0)->isVisible());
    EXPECT_EQ(1, window.count(WM_PRESENTOR_SELECTION_CHANGED));
}

TEST_F(SurfaceTest, ArrowKeysMoveAPixelAndDeleteRemoves)
{
    CPresentorItem_RichText* item = addDefaultText();
    // Two right and one left give +1, one down and two up give -1.
    for (int code : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up})
        key(item, code); // the item has the focus; the surface acts for it
    EXPECT_EQ((Edges {301, 199, 501, 399}), edges(surface->GetItems().front().designRect));

    key(surface, Qt::Key_Delete);
    EXPECT_TRUE(surface->GetItems().empty());
    EXPECT_EQ(nullptr, surface->GetSelectedWindow());
    EXPECT_FALSE(surface->GetHandle(0)->isVisible());
}

TEST_F(SurfaceTest, DeleteWithNothingSelectedDoesNothing)
{
    addDefaultText();
    // Deselecting comes before the flag and the messages are cleared, so whatever is found
    // afterwards comes from the deletions.
    surface->SelectItem(nullptr);
    surface->SetChanged(false);
    window.received.clear();
    key(surface, Qt::Key_Delete);
    surface->DeleteSelectedItem();
    EXPECT_EQ(1u, surface->GetItems().size());
    EXPECT_FALSE(surface->IsChanged());
    EXPECT_TRUE(window.received.empty());
}

TEST_F(SurfaceTest, ReselectingPlacesTheHandlesWithoutANotification)
{
    CPresentorItem_RichText* item = addDefaultText();
    // Only the widget moves; the stored rectangle keeps its old place. The handle at 95, 95 shows
    // that reselecting reads the widget.
    item->move(100, 100); // moved behind the surface's back
    window.received.clear();
    surface->SelectItem(item);
    EXPECT_EQ(0, window.count(WM_PRESENTOR_SELECTION_CHANGED));
    EXPECT_EQ(QPoint(95, 95), surface->GetHandle(CPresentorWnd_Handle::TopLeft)->pos());
}

TEST_F(SurfaceTest, TheRightButtonAndDoubleClickTellTheWindow)
{
    CPresentorItem_Image* first = addImage(10, 10, 50, 50);
    // The second image takes the selection, so the right press on the first has a change to
    // report.
    addImage(100, 100, 50, 50);
    window.received.clear();
    mouse(first, QEvent::MouseButtonPress, {20, 20}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(first, surface->GetSelectedWindow());
    mouse(first, QEvent::MouseButtonRelease, {20, 20}, Qt::RightButton);
    mouse(first, QEvent::MouseButtonDblClick, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    // One message per step: the press selects, the release asks for the menu and the double click
    // asks for editing. The double click reports no selection change, as the item is already
    // selected.
    EXPECT_EQ((std::vector<UINT> {WM_PRESENTOR_SELECTION_CHANGED, WM_PRESENTOR_ITEM_MENU, WM_PRESENTOR_EDIT_ITEM}),
        window.received);
}

TEST_F(SurfaceTest, ListOrderIsStackingOrder)
{
    CPresentorItem_Image* bottom = addImage(10, 10, 50, 50);
    CPresentorItem_Image* top = addImage(20, 20, 50, 50);
    EXPECT_EQ(bottom, surface->GetItems().front().item.get());
    EXPECT_EQ(top, surface->GetItems().back().item.get());
    // The images overlap from 20 to 60 on both axes, so the point 30, 30 lies in both and childAt
    // returns the upper one.
    EXPECT_EQ(top, surface->childAt(30, 30));
}

TEST_F(SurfaceTest, ANewResolutionScalesTheItems)
{
    addImage(100, 100, 200, 100);
    surface->SetResolution(1600, 900, true);
    EXPECT_EQ(QSize(1600, 900), surface->size());
    // Each axis has its own factor, 1600 / 800 = 2 and 900 / 600 = 1.5, so the edges 100, 100,
    // 300, 200 become 200, 150, 600, 300.
    EXPECT_EQ((Edges {200, 150, 600, 300}), edges(surface->GetItems().front().designRect));
    EXPECT_EQ((Edges {200, 150, 600, 300}), edges(surface->GetItems().front().item->geometry()));
    EXPECT_EQ(QPoint(600, 300), surface->GetHandle(CPresentorWnd_Handle::BottomRight)->pos());
}

TEST_F(SurfaceTest, TheSameResolutionChangesNothing)
{
    addImage(100, 100, 200, 100);
    surface->GetItems().front().item->move(101, 101); // would be stored if scaled
    surface->SetChanged(false);
    surface->SetResolution(800, 600, true);
    EXPECT_EQ((Edges {100, 100, 300, 200}), edges(surface->GetItems().front().designRect));
    EXPECT_FALSE(surface->IsChanged());
}

TEST_F(SurfaceTest, ScrollBarsAppearOnlyForASurfaceLargerThanTheFrame)
{
    frame->resize(1000, 800);
    QApplication::processEvents();
    EXPECT_FALSE(frame->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(frame->verticalScrollBar()->isVisible());

    surface->SetResolution(1920, 1080, false);
    frame->resize(640, 480);
    // The events are processed before the bars are checked, so pending layout work is done by
    // then.
    frame->UpdateScrollBars();
    QApplication::processEvents();
    EXPECT_TRUE(frame->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(frame->verticalScrollBar()->isVisible());
    // The range ends where the surface's right edge meets the viewport's. It is measured from the
    // viewport, because the vertical bar may take some of the frame's 640 pixels.
    EXPECT_EQ(1920 - frame->viewport()->width(), frame->horizontalScrollBar()->maximum());
    EXPECT_EQ(1, frame->horizontalScrollBar()->singleStep());
}

TEST_F(SurfaceTest, RemovingEveryItemLeavesAnEmptySurface)
{
    addDefaultText();
    addImage(0, 0, 10, 10);
    surface->RemoveAllItems();
    EXPECT_TRUE(surface->GetItems().empty());
    // The image added last was selected, so removing everything must also drop the selection and
    // hide its handles.
    EXPECT_EQ(nullptr, surface->FindSelectedNode());
    EXPECT_FALSE(surface->GetHandle(0)->isVisible());
}

TEST_F(SurfaceTest, TheFrameGivesTheSurfaceBack)
{
    // TearDown makes this call again, so it must also work on a frame that holds nothing.
    frame->SetContent(nullptr);
    EXPECT_EQ(&window, surface->parentWidget());
}

} // namespace
