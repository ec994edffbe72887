// Where member cards stand: how many fit a page, how many pages a list
// takes, the scale that fits a card to the page and the mirrored columns.
#include "members/MemberCardLayout.h"

#include <gtest/gtest.h>

namespace {

const QRect kA4Portrait(0, 0, 595, 842); // points at 72 dpi
const QRect kA4Landscape(0, 0, 842, 595);
const QRect kA3Landscape(0, 0, 1191, 842);
const QRect kA6Portrait(0, 0, 298, 420);

TEST(MemberCardPaging, CardsPerPage)
{
    // perPage is columns times rows, and neither factor falls below one. On A3 landscape 2 columns
    // by 2 rows give 4; an offset of 25 cm, about 709 of the 842 points, leaves no room for a
    // card, yet one row stays and perPage is 2. The 600 dpi case is A4 again in finer pixels and
    // must give the same counts as at 72.
    const struct {
        const char* page;
        QRect rect;
        int dpi;
        double topOffsetCm;
        int columns;
        int perPage;
    } cases[] = {
        {"A4 portrait", kA4Portrait, 72, 0, 1, 2},
        {"A4 portrait at 600 dpi", QRect(0, 0, 4958, 7016), 600, 0, 1, 2},
        {"A4 landscape", kA4Landscape, 72, 0, 1, 1},
        {"A3 landscape", kA3Landscape, 72, 0, 2, 4},
        {"a small page", kA6Portrait, 72, 0, 1, 1},
        {"an offset that leaves one row", kA4Portrait, 72, 5, 1, 1},
        {"an offset that leaves no room", kA3Landscape, 72, 25, 2, 2},
        {"an offset below the page", kA4Portrait, 72, 100, 1, 1},
    };
    for (const auto& c : cases) {
        const MemberCardPaging paging = PageMemberCards(c.rect, c.dpi, c.dpi, c.topOffsetCm);
        EXPECT_EQ(paging.columns, c.columns) << c.page;
        EXPECT_EQ(paging.perPage, c.perPage) << c.page;
    }
}

TEST(MemberCardPaging, PageCounts)
{
    // Pages are rounded up, so 5 members at 2 a page take 3. No members still take one page, and a
    // perPage of 0 counts as 1, which keeps the division defined: 3 members take 3 pages.
    const struct {
        int members, perPage, pages;
    } cases[] = {{0, 2, 1}, {1, 2, 1}, {4, 2, 2}, {5, 2, 3}, {4, 4, 1}, {3, 0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(MemberCardPageCount(c.members, c.perPage), c.pages) << c.members << " on " << c.perPage;
}

// The offset is the centimetres divided by 2.54 times the dpi. The two fractions tested lie on
// either side of a half, so cutting off or always rounding up would fail one of them.
TEST(MemberCardPaging, TheTopOffsetIsRoundedToPixels)
{
    EXPECT_EQ(MemberCardTopOffset(0, 600), 0);
    EXPECT_EQ(MemberCardTopOffset(2.54, 600), 600);
    EXPECT_EQ(MemberCardTopOffset(1.0, 72), 28); // 28.35
    EXPECT_EQ(MemberCardTopOffset(0.1, 96), 4); // 3.78
}

// The card is 540 points wide at its natural size, with 20 points of margin
// on either side of the page.
TEST(MemberCardPageLayout, TheCardFitsThePageWidthUpToAFifthLarger)
{
    // The width to fill is the page less 40 points: 298 gives 258 and 595 gives 555. At 687 the
    // card becomes 647, 1.198 times its natural 540. At 689 it would be 649, over 1.2 times, and
    // then the card goes back to 540 and is not held at the limit of 648.
    const struct {
        const char* page;
        QRect rect;
        int cardWidth;
    } cases[] = {
        {"a narrow page shrinks the card", kA6Portrait, 258},
        {"A4 enlarges it a little", kA4Portrait, 555},
        {"just under a fifth wider", QRect(0, 0, 687, 842), 647},
        {"a fifth wider stays natural", QRect(0, 0, 689, 842), 540},
        {"a wide page stays natural", kA3Landscape, 540},
    };
    for (const auto& c : cases) {
        const MemberCardPageGeometry page
            = LayOutMemberCardPage(c.rect, 72, 72, PageMemberCards(c.rect, 72, 72, 0));
        EXPECT_EQ(page.width, c.cardWidth) << c.page;
        EXPECT_LE(page.units.scale, 1.2) << c.page;
        // The height takes the same scale and is cut to a whole number: 334 * 258 / 540 is 159.58,
        // so 159 on the small page.
        EXPECT_EQ(page.height, int(334 * page.units.scale)) << c.page;
    }
}

TEST(MemberCardPageLayout, AShrunkCardShrinksItsFontsAndRows)
{
    // The paging is given directly as one column and one card, so the result depends on the scale
    // alone. At 72 dpi a point is a pixel, which is why y(14) gives 14 back while sy(14) shrinks
    // with the card.
    const MemberCardPageGeometry small = LayOutMemberCardPage(kA6Portrait, 72, 72, {1, 1});
    EXPECT_LT(small.units.sy(14), 14);
    EXPECT_EQ(small.units.y(14), 14) << "unscaled lengths stay";
}

TEST(MemberCardPageLayout, CardsOfAWidePageHaveEqualGaps)
{
    const MemberCardPageGeometry page = LayOutMemberCardPage(kA3Landscape, 72, 72, {2, 4});
    // Worked out, gapX is 111 / 2 = 55 and gapY is 174 / 2 = 87. Cards are numbered along the row
    // first: card 0 stands at (27, 43), card 1 at x = 27 + 540 + 55 = 622, and card 2 starts the
    // second row at y = 43 + 334 + 87 = 464.
    EXPECT_EQ(page.gapX, (1191 - 2 * 540) / 2);
    EXPECT_EQ(page.gapY, (842 - 2 * 334) / 2);
    EXPECT_EQ(page.corner(0), QPoint(page.gapX / 2, page.gapY / 2));
    EXPECT_EQ(page.corner(1), QPoint(page.gapX / 2 + 540 + page.gapX, page.gapY / 2));
    EXPECT_EQ(page.corner(2), QPoint(page.gapX / 2, page.gapY / 2 + 334 + page.gapY));
    // Equal margins at both sides of the page, but for the pixels of rounding.
    EXPECT_NEAR(1191 - (page.corner(1).x() + 540), page.corner(0).x(), 2);
}

TEST(MemberCardCells, TheColumnsRunFromTheReadingSide)
{
    const MemberCardPageGeometry page = LayOutMemberCardPage(kA3Landscape, 72, 72, {2, 4});
    // Both are laid over the same card corner, so each difference between them comes from the last
    // argument alone.
    const MemberCardCells ltr(page, page.corner(0), false);
    const MemberCardCells rtl(page, page.corner(0), true);
    const QRect area = ltr.textArea();
    EXPECT_EQ(ltr.labelCell(1, 1).left(), area.left());
    // QRect::right() is the last pixel inside the rectangle, so the + 1 states that the two cells
    // touch without a gap or an overlap.
    EXPECT_EQ(ltr.valueCell(1, 1).left(), ltr.labelCell(1, 1).right() + 1);
    EXPECT_GT(ltr.pictureFrame().left(), ltr.valueCell(2, 1).right()) << "the picture at the right";
    EXPECT_EQ(rtl.labelCell(1, 1).right(), area.right());
    EXPECT_EQ(rtl.valueCell(1, 1).right() + 1, rtl.labelCell(1, 1).left());
    EXPECT_LT(rtl.pictureFrame().right(), rtl.valueCell(2, 1).left()) << "the picture at the left";
    // Mirror images of each other within the text area.
    for (int column : {1, 2}) {
        EXPECT_EQ(ltr.wholeCell(column, 3).left() - area.left(), area.right() - rtl.wholeCell(column, 3).right());
        EXPECT_EQ(ltr.wholeCell(column, 3).width(), rtl.wholeCell(column, 3).width());
    }
    EXPECT_EQ(ltr.pictureFrame().left() - area.left(), area.right() - rtl.pictureFrame().right());
    EXPECT_EQ(ltr.rowTop(2) - ltr.rowTop(1), ltr.rowHeight());
    EXPECT_EQ(ltr.fieldsTop(), area.top() + 25);
}

} // namespace
