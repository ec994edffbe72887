// How printed statements fall into pages, and the worksheet names of the
// statements export: every row printed once, the balance rows where they
// belong, rows of several lines by their height, and sheet names a
// spreadsheet accepts.
#include "bookkeeping/StatementPages.h"
#include "bookkeeping/WorksheetNames.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace {

// Rows of one height: the page's room counts rows.
constexpr int kRow = 10;

StatementHeights evenRows(int rows, bool balanceRows)
{
    return {std::vector<int>(size_t(rows), kRow), balanceRows ? kRow : 0, balanceRows ? kRow : 0};
}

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
    const std::vector<StatementPage> pages
        = BreakStatementPages({evenRows(c.rows, c.balanceRows)}, c.balanceRows, c.rowsPerPage * kRow);
    const int perPage = std::max(c.rowsPerPage, 1);
    const int lines = c.rows + (c.balanceRows ? 2 : 0);
    EXPECT_EQ(int(pages.size()), std::max(1, (lines + perPage - 1) / perPage)) << "no page more than needed";
    int next = 0;
    int openings = 0;
    int closings = 0;
    for (size_t page = 0; page < pages.size(); ++page) {
        const StatementPage& rows = pages[page];
        EXPECT_EQ(rows.member, 0);
        EXPECT_EQ(rows.first, next) << "page " << page;
        EXPECT_LE(rows.end - rows.first + rows.opening + rows.closing, perPage) << "page " << page;
        EXPECT_EQ(rows.last, page + 1 == pages.size()) << "page " << page;
        if (rows.opening)
            EXPECT_EQ(page, 0u);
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
    const std::vector<StatementPage> pages = BreakStatementPages({evenRows(25, true)}, true, 10 * kRow);
    ASSERT_EQ(pages.size(), 3u);
    const int table[][4] = {{0, 0, 9, 0}, {1, 9, 19, 0}, {2, 19, 25, 1}};
    for (const auto& expected : table) {
        const StatementPage& page = pages[size_t(expected[0])];
        EXPECT_EQ(page.first, expected[1]) << expected[0];
        EXPECT_EQ(page.end, expected[2]) << expected[0];
        EXPECT_EQ(page.closing, expected[3] == 1) << expected[0];
        EXPECT_EQ(page.opening, expected[0] == 0) << expected[0];
    }
}

TEST(StatementPages, EachMemberStartsAPageOfHisOwn)
{
    // 11 and 1 rows at 10 a page: the first member takes pages 1-2, the second page 3.
    const std::vector<StatementPage> pages = BreakStatementPages({evenRows(11, false), evenRows(1, false)}, false, 10 * kRow);
    ASSERT_EQ(pages.size(), 3u);
    const int table[][5] = {{0, 0, 10, 0}, {0, 10, 11, 1}, {1, 0, 1, 1}};
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].member, table[i][0]) << i;
        EXPECT_EQ(pages[i].first, table[i][1]) << i;
        EXPECT_EQ(pages[i].end, table[i][2]) << i;
        EXPECT_EQ(pages[i].last, table[i][3] == 1) << i;
    }
}

// Wrapped rows are taller: a page holds what fits of them, a row taller
// than a page stands alone, and a row that is not printed takes no room.
TEST(StatementPages, RowsOfSeveralLinesFillPagesByTheirHeight)
{
    struct Case {
        const char* what;
        std::vector<int> rows;
        bool balanceRows;
        std::vector<std::pair<int, int>> pages; // first, end
        int closingPage;
    };
    const Case cases[] = {
        {"a tall row moves on whole", {10, 30, 30, 40}, false, {{0, 3}, {3, 4}}, -1},
        {"taller than a page", {10, 120, 10}, false, {{0, 1}, {1, 2}, {2, 3}}, -1},
        {"rows not printed take no room", {0, 50, 0, 0, 50, 0, 10}, false, {{0, 6}, {6, 7}}, -1},
        {"the closing row moves on alone", {40, 50}, true, {{0, 2}, {2, 2}}, 1},
        {"the closing row fits", {40, 40}, true, {{0, 2}}, 0},
    };
    for (const Case& c : cases) {
        StatementHeights heights {c.rows, c.balanceRows ? kRow : 0, c.balanceRows ? kRow : 0};
        const std::vector<StatementPage> pages = BreakStatementPages({heights}, c.balanceRows, 100);
        std::vector<std::pair<int, int>> ranges;
        int closingPage = -1;
        for (size_t i = 0; i < pages.size(); ++i) {
            ranges.emplace_back(pages[i].first, pages[i].end);
            if (pages[i].closing)
                closingPage = int(i);
        }
        EXPECT_EQ(ranges, c.pages) << c.what;
        EXPECT_EQ(closingPage, c.closingPage) << c.what;
    }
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
