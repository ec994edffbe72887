// Seat labels: who gets one, the text on it and the grid on the page.
#include "AppFixture.h"

#include "core/AutoOpenDatabase.h"
#include "seating/SeatLabels.h"
#include "seating/SeatMapHall.h"
#include "seating/SeatPrintRecords.h"

namespace {

class SeatLabelsTest : public AppFixture { };

TEST_F(SeatLabelsTest, BoundAndNamedSeatsGetLabelsInHallOrder)
{
    execute("INSERT INTO members (id, fname, lname, deleted) VALUES (17, 'Sara', 'Levi', 0)");
    SeatMapHall hall;
    // A null name leaves that field as NewSeatMapObject made it, so a case can have one name, both
    // or neither.
    auto add = [&hall](std::uint8_t kind, int member, const char* last, const char* first, int number) {
        SeatMapObject object = NewSeatMapObject(kind, 0, 0);
        object.memberId = member;
        if (last)
            object.name = QString::fromUtf8(last);
        if (first)
            object.firstName = QString::fromUtf8(first);
        object.seatNumber = std::int16_t(number);
        hall.append(object);
    };
    add(SeatMapObject::Seat, 17, nullptr, nullptr, 9);
    add(SeatMapObject::NamedObject, -1, "Ark", nullptr, -1);
    add(SeatMapObject::Seat, 0, nullptr, nullptr, 1);   // member 0: no label
    add(SeatMapObject::Seat, 99, nullptr, nullptr, 2);  // no such member
    add(SeatMapObject::Seat, -1, nullptr, "Ruth", 3);   // a free first name only
    add(SeatMapObject::Seat, -1, nullptr, nullptr, 4);  // empty
    // Declared before names, so it is destroyed after it and holds for as long as members are
    // looked up.
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SeatMemberNames names(app->database.GetDatabase());
    const auto labels = CollectSeatLabels(hall, names);
    // Of six objects only the seat of member 17 and Ruth's remain. They keep the order of the
    // hall's list, not that of their numbers: 9 comes before 3.
    ASSERT_EQ(2u, labels.size());
    EXPECT_EQ(QStringLiteral("Levi"), labels[0].lastName);
    EXPECT_EQ(QStringLiteral("Sara"), labels[0].firstName);
    EXPECT_EQ(QString(), labels[1].lastName);
    EXPECT_EQ(QStringLiteral("Ruth"), labels[1].firstName);
}

TEST(SeatLabelText, FollowsTheNameAndLineModes)
{
    const SeatLabel both {QStringLiteral("Levi"), QStringLiteral("Sara")};
    const SeatLabel firstOnly {QString(), QStringLiteral("Ruth")};
    // The first name is a single blank, which has to count as missing: asked for the first name
    // only, the label falls back on Mizrahi.
    const SeatLabel lastOnly {QStringLiteral("Mizrahi"), QStringLiteral(" ")};
    struct Case {
        const SeatLabel& label;
        int mode;
        bool oneLine;
        const char* text;
    };
    // A mode that asks for one name takes the other when its own is missing, so a label is not
    // left empty.
    const Case cases[] = {
        {both, LastFirst, true, "Levi Sara"},
        {both, FirstLast, false, "Sara\nLevi"},
        {both, LastOnly, true, "Levi"},
        {both, FirstOnly, true, "Sara"},
        {firstOnly, LastOnly, true, "Ruth"},
        {firstOnly, LastFirst, false, "Ruth"}, // the leading line break is trimmed
        {lastOnly, FirstOnly, true, "Mizrahi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.text), SeatLabelText(c.label, c.mode, c.oneLine)) << c.mode << c.oneLine;
}

TEST(SeatLabelGrid, TheDefaultsAtTenDotsAMillimetre)
{
    const SeatLabelGrid grid = LayOutSeatLabels(QRect(0, 0, 2100, 2970), 10, 10, SeatLabelSizes());
    // 100 dots, or 10 mm, come off each side: 2100 - 200 = 1900 and 2970 - 200 = 2770.
    EXPECT_EQ(QSize(1900, 2770), grid.pageArea.size());
    // Four columns take 3 mm of margin and 178 mm of labels and gaps, 181 of the 190 mm; a fifth
    // would need 46 mm more.
    EXPECT_EQ(4, grid.columns);
    EXPECT_EQ(10, grid.rows);
    EXPECT_EQ(40, grid.perPage());
    // 45 labels fill one page of 40 and leave five for a second.
    EXPECT_EQ(2, SeatLabelPageCount(45, grid.perPage()));
    // A QRect made of two points counts both corners in, so a label 400 by 200 dots from 130 ends
    // at 529 and 329.
    EXPECT_EQ(QRect(QPoint(130, 130), QPoint(529, 329)), grid.label(0)); // 130-530 by 130-330, right and bottom open
    // Every counted label lies inside the page area.
    EXPECT_TRUE(grid.pageArea.contains(grid.label(grid.perPage() - 1)));
}

TEST(SeatLabelGrid, LabelsThatCannotFitGiveOneBlankPage)
{
    SeatLabelSizes tooWide;
    tooWide.width = 500;
    // With no width and no side margins the step from one label to the next is 0, which the column
    // count must not divide by; zeroHeight does the same to the rows.
    SeatLabelSizes zeroStep;
    zeroStep.width = 0;
    zeroStep.left = zeroStep.right = 0;
    SeatLabelSizes zeroHeight;
    zeroHeight.height = 0;
    zeroHeight.top = zeroHeight.bottom = 0;
    for (const SeatLabelSizes& sizes : {tooWide, zeroStep, zeroHeight}) {
        const SeatLabelGrid grid = LayOutSeatLabels(QRect(0, 0, 2100, 2970), 10, 10, sizes);
        EXPECT_EQ(0, grid.perPage());
        // With no label on a page the count still gives one page, and must not divide 45 by 0.
        EXPECT_EQ(1, SeatLabelPageCount(45, grid.perPage()));
    }
}

TEST(SeatLabelGrid, ARowTooShortForTheLeftMarginHoldsOneLabelFewer)
{
    // A page area of 179 mm: four steps of 46 mm less the last gap (178 mm)
    // fit, but not with the first label's 3 mm margin before them.
    const SeatLabelGrid grid = LayOutSeatLabels(QRect(0, 0, 1990, 2970), 10, 10, SeatLabelSizes());
    // 199 mm less 20 leaves 179, and four columns need 3 + 178 = 181; three need only 135.
    EXPECT_EQ(3, grid.columns);
    EXPECT_TRUE(grid.pageArea.contains(grid.label(grid.columns - 1)));
}

} // namespace
