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
        CPresentorItem_RichText* item = designer.surface()->AddRichTextItem(
            0, 0, itemSize.width(), itemSize.height(), rtfLines(1), 0xFFFFFF, 70, 3, 0, false, 2, 0x808080);
        ASSERT_EQ(designer.surface()->GetSelectedWindow(), item);

        designer.pressButton(CPresentorEditDlg::Settings);
        CPresentorConfigDlg* settings = designer.properties();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings, 20000));
        QTest::qWait(500); // placed again once the window manager framed it

        const QRect shown = frameOnServer(*settings);
        const QRect designerFrame = frameOnServer(designer);
        const QPoint client = testsupport::PlaceOnServer(*designer.windowHandle());
        const QRect title(designerFrame.topLeft(),
            QSize(designerFrame.width(), client.y() - designerFrame.top() + designer.frameWidths().top()));
        const QRect itemShown(client + item->mapTo(&designer, QPoint(0, 0)), item->size());
        EXPECT_FALSE(shown.intersects(title))
            << shown.x() << "," << shown.y() << " over the title " << title.y() << "-" << title.bottom();
        const bool centred = (shown.center() - designerFrame.center()).manhattanLength() <= 3;
        const bool roomBeside = itemShown.width() < designerFrame.width() / 2;
        EXPECT_TRUE(!shown.intersects(itemShown) || (centred && !roomBeside))
            << shown.x() << "," << shown.y() << " over the item at " << itemShown.x() << "," << itemShown.y();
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

TEST(PresentationSettingsPlaceOnAnXServer, PassesAtALaptopsSizeUnderAWindowManager)
{
    testsupport::ExpectPassUnderAWindowManager(QStringLiteral("PresentationSettingsPlace.*"));
}

} // namespace
