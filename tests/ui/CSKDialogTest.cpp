/*
 * Checks the skin table, the frame geometry computed from it, and dialogs that wear such a frame.
 * SkinTest installs the default skins before each of its tests, because frames and dialogs look
 * their skin up in that shared table. The sample dialogs size their body in the constructor and
 * choose a skin in OnInitDialog, so a test builds one, calls Create and reads sizes and hit codes
 * after that. Most expected numbers follow from skin 1, whose frame takes 11 at each side, 38
 * above and 12 below. Mouse behaviour is tested by sending events straight to the dialog.
 */
#include "ui/CSKDialog.h"
#include "ui/WindowFit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QTest>

namespace {

class SkinnedSample : public CSKDialog {
public:
    explicit SkinnedSample(bool rightToLeft, int skin = 1) : CSKDialog(900, rightToLeft), skin_(skin)
    {
        // The frame adds 11 on both sides and 38 above plus 12 below: 278 + 22 is 300 and 150 + 50
        // is 200.
        body()->resize(278, 150); // 300 x 200 with the frame of the program's skins
        setWindowTitle(QStringLiteral("Sample"));
    }

protected:
    // The skin is set while the dialog is being created, so before Create the frame has no
    // meaningful widths to read.
    bool OnInitDialog() override
    {
        SetSkin(skin_);
        return true;
    }

private:
    int skin_;
};

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override { SkinTable::InstallDefaultSkins(); }
};

TEST_F(SkinTest, PartsHaveTheSizesOfTheArtworkTable)
{
    // This has to be an ASSERT, since the loop below dereferences the records of skins 0 and 1.
    ASSERT_GE(SkinTable::skins().size(), 2u);
    struct Size {
        int part;
        int w;
        int h;
    };
    const Size shared[] = {
        {SkinTopRight, 17, 38},
        {SkinTop, 2, 38},
        {SkinLeft, 11, 2},
        {SkinRight, 11, 2},
        {SkinBottomLeft, 11, 12},
        {SkinBottomRight, 11, 12},
        {SkinBottom, 2, 12},
        {SkinMinimise, 16, 16},
        {SkinRestoreHot, 16, 16},
        {SkinClosePressed, 16, 16},
        {SkinTopRightRtl, 17, 38},
        {SkinLeftRtl, 11, 2},
        {SkinRightRtl, 11, 2},
        {SkinBottomLeftRtl, 11, 12},
        {SkinBottomRightRtl, 11, 12},
    };
    for (int s = 0; s < 2; ++s) {
        const SkinRecord& skin = *SkinTable::skin(s);
        for (const Size& e : shared) {
            EXPECT_EQ(e.w, skin.part(e.part).width()) << "skin " << s << " part " << e.part;
            EXPECT_EQ(e.h, skin.part(e.part).height()) << "skin " << s << " part " << e.part;
        }
        // The two skins share the sizes above and differ in the width of the top left part, which
        // the mirrored part repeats.
        const int captionStart = s == 0 ? 215 : 51;
        EXPECT_EQ(captionStart, skin.part(SkinTopLeft).width());
        EXPECT_EQ(captionStart, skin.part(SkinTopLeftRtl).width());
    }
    // The height is 38 for the top plus 12 for the bottom. The width is both top corners plus 16:
    // 215 + 17 + 16 is 248, and 51 + 17 + 16 is 84.
    EXPECT_EQ(QSize(248, 50), SkinFrame::minimumSize(*SkinTable::skin(0), false));
    EXPECT_EQ(QSize(84, 50), SkinFrame::minimumSize(*SkinTable::skin(1), true));
    // An index just outside either end answers null, so callers can test the pointer without
    // checking the range first.
    EXPECT_EQ(nullptr, SkinTable::skin(-1));
    EXPECT_EQ(nullptr, SkinTable::skin(int(SkinTable::skins().size())));
}

// Builds the 300 by 200 frame of skin 1 with both extra buttons, without creating a window. It is
// returned by value, so a test can switch buttons off in its own copy.
SkinFrame sampleFrame(bool sizable, bool mirrored)
{
    SkinFrame f = SkinFrame::fromSkin(*SkinTable::skin(1), mirrored);
    f.window = QSize(300, 200);
    f.hasMinimise = true;
    f.hasMaximise = true;
    f.sizable = sizable;
    return f;
}

TEST_F(SkinTest, CaptionButtonsLineUpFromTheRight)
{
    SkinFrame f = sampleFrame(true, false);
    EXPECT_EQ(QMargins(11, 38, 11, 12), QMargins(f.left, f.top, f.right, f.bottom));
    // The close button ends 10 short of the right edge: 274 + 16 is 290. Each further button
    // starts 19 to the left, its width of 16 and a gap of 3.
    EXPECT_EQ(QRect(274, 10, 16, 16), f.closeRect());
    EXPECT_EQ(QRect(255, 10, 16, 16), f.maximiseRect());
    EXPECT_EQ(QRect(236, 10, 16, 16), f.minimiseRect());
    // A missing button leaves no hole: its rectangle is empty and the minimise button moves into
    // its place.
    f.hasMaximise = false;
    EXPECT_TRUE(f.maximiseRect().isEmpty());
    EXPECT_EQ(QRect(255, 10, 16, 16), f.minimiseRect());
    // A minimised window keeps the column of the close button but has it at 3 from the top, not
    // 10.
    f.minimised = true;
    EXPECT_EQ(QRect(274, 3, 16, 16), f.closeRect());
}

struct HitCase {
    QPoint point;
    bool sizable;
    bool mirrored;
    int expected;
};

// The sizing codes belong to the outer strip of the frame: x 2 is HTLEFT, while x 5 is still
// inside the 11 wide side but just HTBORDER. In a mirrored frame x 2 answers the right edge,
// because it counts from the side where reading starts and lies at 300 - 1 - 2, or 297, on screen.
TEST_F(SkinTest, HitTestCodes)
{
    const HitCase cases[] = {
        {{150, 100}, true, false, HTCLIENT},
        {{5, 100}, true, false, HTBORDER},
        {{150, 195}, true, false, HTBORDER},
        {{280, 15}, true, false, HTCLOSE},
        {{260, 15}, true, false, HTMAXBUTTON},
        {{240, 15}, true, false, HTMINBUTTON},
        {{150, 20}, true, false, HTCAPTION},
        {{2, 2}, true, false, HTTOPLEFT},
        {{298, 2}, true, false, HTTOPRIGHT},
        {{2, 198}, true, false, HTBOTTOMLEFT},
        {{298, 198}, true, false, HTBOTTOMRIGHT},
        {{2, 100}, true, false, HTLEFT},
        {{150, 1}, true, false, HTTOP},
        {{297, 100}, true, false, HTRIGHT},
        {{150, 198}, true, false, HTBOTTOM},
        // a fixed-size dialog is dragged by its whole frame
        {{2, 2}, false, false, HTCAPTION},
        {{2, 100}, false, false, HTCAPTION},
        {{150, 198}, false, false, HTCAPTION},
        {{280, 15}, false, false, HTCLOSE},
        // mirrored: the sizing codes name the physical edges
        {{2, 2}, true, true, HTTOPRIGHT},
        {{298, 198}, true, true, HTBOTTOMLEFT},
        {{2, 100}, true, true, HTRIGHT},
        {{297, 100}, true, true, HTLEFT},
        {{150, 1}, true, true, HTTOP},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(c.expected, sampleFrame(c.sizable, c.mirrored).hitTest(c.point))
            << "at " << c.point.x() << "," << c.point.y() << (c.sizable ? " sizable" : " fixed")
            << (c.mirrored ? " mirrored" : "");
    }
}

TEST_F(SkinTest, SkinnedDialogKeepsItsClientSizeInsideTheFrame)
{
    SkinnedSample dlg(false);
    dlg.Create();
    EXPECT_EQ(1, dlg.skinIndex());
    EXPECT_EQ(QSize(300, 200), dlg.size());
    EXPECT_EQ(QMargins(11, 38, 11, 12), dlg.frameWidths());
    EXPECT_EQ(QRect(11, 38, 278, 150), dlg.body()->geometry());
    EXPECT_EQ(RGB(230, 230, 230), dlg.backgroundColor());
    EXPECT_EQ(QStringLiteral("Sample"), dlg.captionText());
}

// A laid-out form drawn at a size, holding one control that needs `least`.
class LaidOutSample : public CSKDialog {
public:
    // The default argument makes a new line edit for each call. Adding it to the layout hands it
    // to the body, which deletes it, so a caller must pass a control of its own and not one shared
    // between samples.
    LaidOutSample(QSize drawn, QSize least, QWidget* control = new QLineEdit) : CSKDialog(900, false)
    {
        auto* layout = new QVBoxLayout(body());
        control->setMinimumSize(least);
        layout->addWidget(control);
        body()->resize(drawn);
    }

protected:
    bool OnInitDialog() override
    {
        SetSkin(1);
        return true;
    }
};

TEST_F(SkinTest, ALaidOutFormOpensAtItsDrawnSizeNeverBelowItsContents)
{
    // The frame's share of the window: 11 + 11 across and 38 + 12 down.
    const QSize frame(22, 50);
    // The first control fits the drawn form, which opens at 322 by 250. The second needs 500 by
    // 300 before margins, so the window has to open larger than drawn.
    for (const QSize least : {QSize(100, 20), QSize(500, 300)}) {
        LaidOutSample dlg(QSize(300, 200), least);
        dlg.Create();
        // the least the layout needs: the control, the form's margins and the frame
        const QSize contents = dlg.layout()->minimumSize();
        EXPECT_GE(contents.width(), least.width() + frame.width());
        EXPECT_EQ(dlg.size(), (QSize(300, 200) + frame).expandedTo(contents)) << least.width();
        // The smallest window is the larger of what the contents need and what the skin's corners
        // need, taken separately for width and height.
        EXPECT_EQ(dlg.minimumSize(), contents.expandedTo(QSize(84, 50))) << least.width();
        dlg.resize(50, 50);
        EXPECT_GE(dlg.body()->findChild<QLineEdit*>()->height(), least.height()) << "never below its contents";
    }
}

TEST_F(SkinTest, AFormTallerThanTheScreenScrollsInsideAWindowThatFits)
{
    const QRect screen = FreeScreenArea(nullptr);
    // The form is drawn 200 taller than the free screen area and its control needs 100 more than
    // the screen has, so shrinking alone cannot make it fit.
    LaidOutSample dlg(QSize(900, screen.height() + 200), QSize(400, screen.height() + 100));
    dlg.Create();
    EXPECT_TRUE(dlg.isBodyScrolled());
    EXPECT_LE(dlg.height(), screen.height());
    EXPECT_LE(dlg.width(), screen.width());
    EXPECT_GE(dlg.body()->height(), screen.height() + 100) << "the form keeps what it needs, scrolled";

    // drawn smaller than its contents need: it still shows as much as the screen has room for
    LaidOutSample small(QSize(500, 300), QSize(400, screen.height() + 100));
    small.Create();
    EXPECT_TRUE(small.isBodyScrolled());
    EXPECT_EQ(small.height(), screen.height());
    // The sample does not ask for these buttons. Being scrolled is what makes it sizable here, as
    // the form of plain fields further down stays fixed.
    EXPECT_TRUE(dlg.isSizable());
    EXPECT_FALSE(dlg.frame().maximiseRect().isEmpty());
}

// A form whose controls stand in fixed places, as drawn.
class PlacedSample : public CSKDialog {
public:
    // There is no layout, so the button keeps fixed coordinates: 10 from the right edge and 6 from
    // the bottom of the drawn form. It belongs to the body, and the pointer kept here does not own
    // it.
    PlacedSample(QSize drawn, bool sizable) : CSKDialog(900, false), sizable_(sizable)
    {
        body()->resize(drawn);
        button = new QPushButton(QStringLiteral("OK"), body());
        button->setGeometry(drawn.width() - 90, drawn.height() - 30, 80, 24);
    }
    QPushButton* button;

protected:
    bool OnInitDialog() override
    {
        if (sizable_)
            setFrameButtons(false, true, true);
        SetSkin(1);
        return true;
    }

private:
    bool sizable_;
};

TEST_F(SkinTest, APlacedFormTallerThanTheScreenScrollsUnlessItPlacesItselfInAnyRoom)
{
    const QRect screen = FreeScreenArea(nullptr);
    // The body alone would fit with 10 to spare, but the frame adds 50, so the window would be 40
    // too tall.
    const QSize drawn(600, screen.height() - 10); // the frame takes it past the screen
    PlacedSample fixed(drawn, false);
    fixed.Create();
    EXPECT_TRUE(fixed.isBodyScrolled());
    EXPECT_LE(fixed.height(), screen.height());
    EXPECT_EQ(fixed.body()->size(), drawn) << "every control keeps its place";
    EXPECT_TRUE(fixed.body()->rect().contains(fixed.button->geometry()));

    PlacedSample sizable(drawn, true);
    sizable.Create();
    // A form that declares itself sizable is taken to arrange its own controls, so its body may be
    // made smaller than drawn and needs no scrolling.
    EXPECT_FALSE(sizable.isBodyScrolled());
    EXPECT_LE(sizable.height(), screen.height());
}

TEST_F(SkinTest, AWindowWithAGridCanBeSizedAndMaximisedOneOfFieldsCannot)
{
    // Neither dialog calls setFrameButtons. The table view in place of the line edit is what makes
    // the difference.
    LaidOutSample grid(QSize(500, 300), QSize(50, 50), new QTableView);
    grid.Create();
    EXPECT_TRUE(grid.isSizable());
    EXPECT_FALSE(grid.frame().maximiseRect().isEmpty());
    LaidOutSample fields(QSize(500, 300), QSize(50, 20));
    fields.Create();
    EXPECT_FALSE(fields.isSizable());
    EXPECT_TRUE(fields.frame().maximiseRect().isEmpty());
}

TEST_F(SkinTest, AnInvalidSkinLeavesAPlainDialog)
{
    SkinnedSample dlg(false, 7);
    dlg.Create();
    EXPECT_EQ(-1, dlg.skinIndex());
    EXPECT_EQ(QMargins(), dlg.frameWidths());
    // In a skinned sizable frame this point would be a corner. Without a skin there is no frame to
    // hit, and the window keeps the system's own border.
    EXPECT_EQ(HTCLIENT, dlg.hitTestAt(QPoint(2, 2)));
    EXPECT_FALSE(dlg.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(SkinTest, CornersAreCutOutOfTheOutline)
{
    for (bool mirrored : {false, true}) {
        SkinnedSample dlg(mirrored);
        dlg.Create();
        const QRegion outline = dlg.outline();
        EXPECT_FALSE(outline.contains(QPoint(0, 0))) << mirrored;
        // The window is 300 by 200, so 299 and 199 are its last column and row. The middles of the
        // edges must stay in the outline: just the corners are cut.
        EXPECT_FALSE(outline.contains(QPoint(299, 0))) << mirrored;
        EXPECT_FALSE(outline.contains(QPoint(0, 199))) << mirrored;
        EXPECT_TRUE(outline.contains(QPoint(150, 0))) << mirrored;
        EXPECT_TRUE(outline.contains(QPoint(0, 100))) << mirrored;
        EXPECT_TRUE(outline.contains(QPoint(150, 100))) << mirrored;
    }
}

TEST_F(SkinTest, RightToLeftPutsTheCloseButtonAtTheLeft)
{
    SkinnedSample dlg(true);
    dlg.Create();
    // Mirroring turns x into 300 - 1 - x. The close button found at 280 in a left-to-right dialog
    // is therefore at 19, and 280 becomes plain caption.
    EXPECT_EQ(HTCLOSE, dlg.hitTestAt(QPoint(300 - 1 - 280, 15)));
    EXPECT_EQ(HTCAPTION, dlg.hitTestAt(QPoint(280, 15)));
}

TEST_F(SkinTest, ShrinkingStopsAtTheSkinMinimum)
{
    SkinnedSample dlg(false);
    dlg.Create();
    // The request is below the skin's minimum of 84 by 50 in both directions, so both have to be
    // held.
    dlg.resize(20, 20);
    EXPECT_GE(dlg.width(), 84);
    EXPECT_GE(dlg.height(), 50);
}

// Sends one mouse event and returns after it has been handled, so the dialog's state can be
// checked at once. A move names no button of its own. The last argument is what is held down after
// the event, hence NoButton for a release.
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(SkinTest, CloseButtonClosesOnlyWhenReleasedOnIt)
{
    SkinnedSample dlg(false);
    dlg.Create();
    // The button covers 274 to 289 across and 10 to 25 down, so this point is well inside it.
    const QPoint close(281, 17);
    mouse(&dlg, QEvent::MouseMove, close, Qt::NoButton);
    EXPECT_EQ(HTCLOSE, dlg.hoverCode());
    mouse(&dlg, QEvent::MouseButtonPress, close, Qt::LeftButton);
    EXPECT_TRUE(dlg.isButtonPressed());
    // Dragging off the button before letting go is how a user changes their mind: the press is
    // forgotten and the dialog stays open.
    mouse(&dlg, QEvent::MouseMove, QPoint(150, 20), Qt::LeftButton);
    EXPECT_EQ(HTCAPTION, dlg.hoverCode());
    mouse(&dlg, QEvent::MouseButtonRelease, QPoint(150, 20), Qt::NoButton);
    EXPECT_FALSE(dlg.isEnded());
    EXPECT_FALSE(dlg.isButtonPressed());

    mouse(&dlg, QEvent::MouseMove, close, Qt::NoButton);
    mouse(&dlg, QEvent::MouseButtonPress, close, Qt::LeftButton);
    mouse(&dlg, QEvent::MouseButtonRelease, close, Qt::NoButton);
    EXPECT_TRUE(dlg.isEnded());
    // Closing by the caption button ends the dialog with the same result as Cancel.
    EXPECT_EQ(IDCANCEL, dlg.endResult());
}

TEST_F(SkinTest, CaptionCanBeHiddenWhileTheWindowTextStays)
{
    SkinnedSample dlg(false);
    dlg.Create();
    dlg.SetCaption(QString(), true);
    EXPECT_TRUE(dlg.captionTextHidden());
    EXPECT_EQ(QStringLiteral("Sample"), dlg.windowTitle());
    // With true the caption is detached and holds its own text, so the later change of the window
    // title does not reach it.
    dlg.SetCaption(QStringLiteral("Kept"), true);
    EXPECT_EQ(QStringLiteral("Kept"), dlg.captionText());
    dlg.setWindowTitle(QStringLiteral("Other"));
    EXPECT_EQ(QStringLiteral("Kept"), dlg.captionText());
    // With false the text goes into the window title and the caption follows the title again, as
    // the next change shows.
    dlg.SetCaption(QStringLiteral("Follows"), false);
    EXPECT_EQ(QStringLiteral("Follows"), dlg.windowTitle());
    dlg.setWindowTitle(QStringLiteral("Again"));
    EXPECT_EQ(QStringLiteral("Again"), dlg.captionText());
}

// Needs no installed skins, so it stands outside SkinTest. The numbers follow no order: the
// message box has the lower one for true, the about box the higher one.
TEST(DialogTemplatesTest, TheLanguageDirectionChoosesTheTemplate)
{
    EXPECT_EQ(400, DialogTemplates::CMessageBoxDlg.choose(true));
    EXPECT_EQ(401, DialogTemplates::CMessageBoxDlg.choose(false));
    EXPECT_EQ(253, DialogTemplates::CMembersDlg.choose(true));
    EXPECT_EQ(164, DialogTemplates::CAboutDlg.choose(true));
    EXPECT_EQ(100, DialogTemplates::CAboutDlg.choose(false));
}

} // namespace
