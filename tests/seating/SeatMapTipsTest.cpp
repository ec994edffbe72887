// The seat map's tips as the pointer goes over its tools and its seats: one
// tip stands at a time, that of what the pointer is on. Offscreen, where no
// pointer exists, the case sends the events the window reacts to; it runs
// again on an X server under a reparenting window manager, where the pointer
// really moves and the window system tells the widgets it entered and left.
#include "AppFixture.h"
#include "DisplayServers.h"

#include "platform/widgets/CBalloonHelp.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "seating/HallRows.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QTest>
#include <QToolTip>

namespace {

bool onAnXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The tips standing now, read as text.
QString standingTips()
{
    QStringList tips;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* balloon = qobject_cast<CBalloonHelp*>(widget); balloon && balloon->isVisible())
            tips << balloon->content();
    }
    if (QToolTip::isVisible())
        tips << QToolTip::text();
    return tips.join(QStringLiteral(" | "));
}

class SeatMapTips : public AppFixture {
protected:
    // The pointer onto the widget's point, leaving the widget it was on.
    void pointAt(QWidget* widget, QPoint at)
    {
        QCursor::setPos(widget->mapToGlobal(at));
        if (!onAnXServer()) { // no window system to say so
            if (under_) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(under_, &leave);
            }
            QEnterEvent enter(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
            QApplication::sendEvent(widget, &enter);
        }
        under_ = widget;
        QTest::qWait(100);
    }
    // The pointer rests on the canvas's point until the seat's name shows.
    void restOn(QWidget* canvas, QPoint at)
    {
        pointAt(canvas, at);
        if (!onAnXServer()) {
            QHelpEvent help(QEvent::ToolTip, at, canvas->mapToGlobal(at));
            QApplication::sendEvent(canvas, &help);
        }
        QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000);
    }

private:
    QPointer<QWidget> under_;
};

TEST_F(SeatMapTips, OneTipAtATime)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "in Hebrew" : "in English");
        if (hebrew)
            useHebrew();
        execute("INSERT OR REPLACE INTO members (id, fname, lname) VALUES (7, 'Moshe', 'Cohen')");
        CSeatsMappingDlg editor(nullptr, &app->database);
        editor.Create();
        editor.KillTimer(0); // the chooser that opens by itself
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, 20000));
        // the window the user works in, with what its showing set off behind it
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor, 20000));
        QTest::qWait(200);
        SeatMapObject bound = NewSeatMapObject(SeatMapObject::Seat, 0, 0);
        bound.memberId = 7;
        editor.canvas()->hall().append(bound);
        editor.canvas()->Redraw();

        pointAt(editor.item(CSeatsMappingDlg::ZoomIn), QPoint(3, 3));
        EXPECT_EQ(standingTips(), Translate("SeatMapping", "MAPPING_ZOOM_IN"));
        pointAt(editor.item(CSeatsMappingDlg::ZoomOut), QPoint(3, 3));
        EXPECT_EQ(standingTips(), Translate("SeatMapping", "MAPPING_ZOOM_OUT"));
        CSeatsMappingWnd* canvas = editor.canvas();
        restOn(canvas, canvas->HallToClient(10, 10));
        EXPECT_EQ(standingTips(), QStringLiteral("Cohen Moshe"));
        QToolTip::hideText();
        editor.canvas()->SetModified(false);
    }
}

TEST(SeatMapTipsOnAnXServer, PassUnderAReparentingWindowManager)
{
    testsupport::ExpectPassUnderAWindowManager(QStringLiteral("SeatMapTips.*"));
}

} // namespace
