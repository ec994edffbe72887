// Where Presentation Settings opens for a selected item, as the display
// server shows it at a laptop's 1366 x 768 under a window manager, in both
// languages: clear of the designer's title, so the designer can still be
// taken, and beside the item, or else centred on the designer.
#include "AppFixture.h"
#include "DisplayServers.h"
#include "DisplayTestSupport.h"

#include "core/AutoOpenDatabase.h"
#include "display/CPresentorConfigDlg.h"
#include "display/CPresentorEditDlg.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"

#include <QTest>

#include <string>

namespace {

QRect frameOnServer(const QWidget& window) { return testsupport::FrameOnServer(*window.windowHandle()); }

class PresentationSettingsPlace : public AppFixture {
protected:
    void expectPlacedFor(QSize itemSize)
    {
        CPresentorEditDlg designer(nullptr, app->database.GetDatabase());
        designer.Create();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer, 20000));
        QTest::qWait(300);
        CPresentorItem_RichText* item = addItem(designer, itemSize);
        ASSERT_EQ(designer.surface()->GetSelectedWindow(), item);
        openSettings(designer);
        expectClearOf(designer, *item);
    }

    static CPresentorItem_RichText* addItem(CPresentorEditDlg& designer, QSize size)
    {
        return designer.surface()->AddRichTextItem(
            0, 0, size.width(), size.height(), rtfLines(1), 0xFFFFFF, 70, 3, 0, false, 2, 0x808080);
    }

    static void openSettings(CPresentorEditDlg& designer)
    {
        designer.pressButton(CPresentorEditDlg::Settings);
        CPresentorConfigDlg* settings = designer.properties();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings, 20000));
        QTest::qWait(500); // placed again once the window manager framed it
    }

    // Drags the item with the mouse from its middle by the distance, as the user does.
    static void drag(QWidget& item, QPoint by)
    {
        const QPoint grip(item.width() / 2, item.height() / 2);
        QTest::mousePress(&item, Qt::LeftButton, {}, grip);
        QTest::mouseMove(&item, grip + by);
        QTest::mouseRelease(&item, Qt::LeftButton, {}, grip + by);
        QCoreApplication::processEvents();
    }

    static void expectClearOf(CPresentorEditDlg& designer, QWidget& item)
    {
        CPresentorConfigDlg* settings = designer.properties();
        const QRect shown = frameOnServer(*settings);
        const QRect designerFrame = frameOnServer(designer);
        const QPoint client = testsupport::PlaceOnServer(*designer.windowHandle());
        const QRect title(designerFrame.topLeft(),
            QSize(designerFrame.width(), client.y() - designerFrame.top() + designer.frameWidths().top()));
        const QRect itemShown(client + item.mapTo(&designer, QPoint(0, 0)), item.size());
        EXPECT_FALSE(shown.intersects(title))
            << shown.x() << "," << shown.y() << " over the title " << title.y() << "-" << title.bottom();
        const bool centred = (shown.center() - designerFrame.center()).manhattanLength() <= 3;
        const bool roomBeside = itemShown.width() < designerFrame.width() / 2;
        EXPECT_TRUE(!shown.intersects(itemShown) || (centred && !roomBeside))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " over the item at "
            << itemShown.x() << "," << itemShown.y() << " " << itemShown.width() << "x" << itemShown.height();
        EXPECT_TRUE(designer.screen()->geometry().contains(shown)) << shown.x() << "," << shown.y();
        settings->hide();
    }
};

TEST_F(PresentationSettingsPlace, ClearOfTheDesignersTitleAndBesideTheItem)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // A small item leaves room beside it; one of most of the surface may not.
        for (const QSize size : {QSize(200, 150), QSize(800, 600)}) {
            SCOPED_TRACE(std::string(hebrew ? "in Hebrew, " : "in English, ") + std::to_string(size.width()) + " wide");
            expectPlacedFor(size);
        }
    }
}

// An item dragged to where the settings stood, or would stand centred on the
// designer: the settings open beside it where it now is, also when they were
// open before the drag, and when they were closed after it and opened again at
// once (before the display server's notice of the close is read).
TEST_F(PresentationSettingsPlace, BesideAnItemJustDragged)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    enum class Before { Closed, Open, ClosedJustNow };
    const std::pair<Before, const char*> cases[] = {{Before::Closed, "first opened after it"},
        {Before::Open, "open before the drag"}, {Before::ClosedJustNow, "closed after the drag and opened at once"}};
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& [before, name] : cases) {
            const bool openBefore = before != Before::Closed;
            SCOPED_TRACE(std::string(hebrew ? "in Hebrew, " : "in English, ") + name);
            CPresentorEditDlg designer(nullptr, app->database.GetDatabase());
            designer.Create();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer, 20000));
            QTest::qWait(300);
            CPresentorItem_RichText* item = addItem(designer, QSize(200, 150));
            QRect target = designer.rect();
            if (openBefore) {
                openSettings(designer);
                const QRect settingsOnScreen = designer.properties()->frameGeometry();
                target = QRect(designer.mapFromGlobal(settingsOnScreen.topLeft()), settingsOnScreen.size());
            }
            // Under the middle of where the settings stand or would stand.
            const QPoint middle = item->mapTo(&designer, item->rect().center());
            drag(*item, target.center() - middle);
            ASSERT_EQ(designer.surface()->GetSelectedWindow(), item);
            ASSERT_LE((item->mapTo(&designer, item->rect().center()) - target.center()).manhattanLength(), 2)
                << "the drag moved the item";
            if (before == Before::ClosedJustNow)
                designer.properties()->hide();
            openSettings(designer);
            expectClearOf(designer, *item);
        }
    }
}

TEST(PresentationSettingsPlaceOnAnXServer, PassesAtALaptopsSizeUnderAWindowManager)
{
    testsupport::ExpectPassUnderAWindowManager(QStringLiteral("PresentationSettingsPlace.*"), 2);
}

} // namespace
