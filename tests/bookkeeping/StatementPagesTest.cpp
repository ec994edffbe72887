// How printed statements fall into pages, and the worksheet names of the
// statements export: every row printed once, the balance rows where they
// belong, and sheet names a spreadsheet accepts.
#include "bookkeeping/StatementPages.h"
#include "bookkeeping/WorksheetNames.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Every row of a member's statement lands on exactly one page, in order; the
// opening row opens the first page and the closing row follows the last row.
struct PagingCase {
    int rows;
    int rowsPerPage;
    bool balanceRows;
};

class StatementPaging : public testing::TestWithParam<PagingCase> { };

TEST_P(StatementPaging, EveryRowOnceTheBalanceRowsAroundThemAndNoPageOverfull)
{
    const PagingCase c = GetParam();
    const int lines = c.rows + 2 + (c.balanceRows ? 2 : 0);
    const int pages = StatementPageCounts({lines}, c.rowsPerPage).front();
    const int perPage = std::max(c.rowsPerPage, 1);
    int next = 0;
    int openings = 0;
    int closings = 0;
    for (int page = 0; page < pages; ++page) {
        const StatementPageRows rows = RowsOfStatementPage(page, c.rowsPerPage, c.rows, c.balanceRows);
        EXPECT_EQ(rows.first, next) << "page " << page;
        EXPECT_LE(rows.end - rows.first + rows.opening + rows.closing, perPage) << "page " << page;
        if (rows.opening)
            EXPECT_EQ(page, 0);
        if (rows.closing)
            EXPECT_EQ(rows.end, c.rows) << "the closing row comes after the last row";
        if (c.balanceRows && page == 0 && c.rows > 0 && perPage > 1)
            EXPECT_EQ(rows.end, std::min(c.rows, perPage - 1)) << "the opening row takes a line of the first page";
        openings += rows.opening;
        closings += rows.closing;
        next = rows.end;
    }
    EXPECT_EQ(next, c.rows) << "rows left out";
    EXPECT_EQ(openings, c.balanceRows ? 1 : 0);
    EXPECT_EQ(closings, c.balanceRows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, StatementPaging,
    testing::Values(PagingCase {0, 10, false}, PagingCase {0, 10, true}, PagingCase {9, 10, true},
        PagingCase {10, 10, true}, PagingCase {23, 10, true}, PagingCase {29, 10, true}, PagingCase {30, 10, false},
        PagingCase {31, 10, false}, PagingCase {5, 1, true}, PagingCase {5, 0, true}, PagingCase {5, -3, false},
        PagingCase {100, 7, true}));

TEST(StatementPages, WithBalanceRowsTheFirstPageHoldsOneRowFewerAndLaterPagesAFullPage)
{
    // 25 rows, 10 a page: opening + rows 0-8, rows 9-18, rows 19-24 + closing.
    const int table[][4] = {{0, 0, 9, 0}, {1, 9, 19, 0}, {2, 19, 25, 1}};
    for (const auto& expected : table) {
        const StatementPageRows rows = RowsOfStatementPage(expected[0], 10, 25, true);
        EXPECT_EQ(rows.first, expected[1]) << expected[0];
        EXPECT_EQ(rows.end, expected[2]) << expected[0];
        EXPECT_EQ(rows.closing, expected[3] == 1) << expected[0];
    }
    EXPECT_TRUE(RowsOfStatementPage(0, 10, 25, true).opening);
    EXPECT_FALSE(RowsOfStatementPage(1, 10, 25, true).opening);
}

TEST(StatementPages, EachMemberStartsAPageOfHisOwn)
{
    // Lines 12 and 3 at 10 a page: the first member takes pages 1-2, the second page 3.
    const QList<int> pages = StatementPageCounts({12, 3}, 10);
    EXPECT_EQ(pages, (QList<int> {2, 1}));
    const int table[][3] = {{1, 0, 0}, {2, 0, 1}, {3, 1, 0}};
    for (const auto& expected : table) {
        const StatementPagePlace place = LocateStatementPage(pages, expected[0]);
        EXPECT_EQ(place.member, expected[1]) << expected[0];
        EXPECT_EQ(place.pageOfMember, expected[2]) << expected[0];
    }
    EXPECT_EQ(LocateStatementPage(pages, 4).member, -1);
    EXPECT_EQ(StatementPageCounts({7}, 0), (QList<int> {7})) << "rows per page below 1 count as 1";
}

TEST(WorksheetNames, RefusedCharactersLengthAndRepeatsGiveSheetsThatOpen)
{
    const QStringList names = UniqueWorksheetNames({QStringLiteral("Cohen Moshe"), QStringLiteral("cohen moshe"),
        QStringLiteral("Levi [A/B]: x*y?\\z"), QStringLiteral("Rabbi Avraham Yitzchak ben Shmuel HaKohen Katz"),
        QStringLiteral("Rabbi Avraham Yitzchak ben Shmuel HaKohen Katz"), QString(), QStringLiteral("'quoted'")});
    EXPECT_EQ(names[0], "Cohen Moshe");
    EXPECT_EQ(names[1], "cohen moshe (2)");
    EXPECT_EQ(names[2], "Levi _A_B__ x_y__z");
    EXPECT_EQ(names[3], "Rabbi Avraham Yitzchak ben Shmu");
    EXPECT_EQ(names[4], "Rabbi Avraham Yitzchak ben (2)");
    EXPECT_EQ(names[5], "_");
    EXPECT_EQ(names[6], "quoted");
    QSet<QString> folded;
    for (const QString& name : names) {
        EXPECT_LE(name.size(), 31);
        folded.insert(name.toCaseFolded());
    }
    EXPECT_EQ(folded.size(), names.size());
}

} // namespace
