// The receipts tab's listing query by its filters and each receipt's state
// towards the tax authority, as tables.
#include "receipts/DrawReceiptPaymentLines.h"
#include "receipts/ReceiptPages.h"
#include "receipts/ReceiptsQuery.h"

#include <gtest/gtest.h>

namespace {

// Compares plain functions with tables of expected results, without a window or a database: the
// listing query built from a filter, a donation's reporting state, the spread of receipts and
// copies over pages, and the text of an amount. Queries are compared as whole strings, so a
// changed space or order of conditions fails. This is the beginning both query tests expect.
const QString select = "SELECT receipts.*, (SELECT means FROM credits WHERE credits.receipt_id = receipts.id) AS means";

TEST(ReceiptsQuery, TheStatusBoxesAndThePeriodMakeTheConditions)
{
    // A pair of boxes, valid with cancelled or printed with not printed, adds no condition when
    // both are ticked and one when a single box is. The period comes first, then cancelled, then
    // printed.
    struct Case {
        bool byDate, valid, cancelled, notPrinted, printed;
        const char* tail;
    } cases[] = {
        {false, true, true, true, true, " FROM receipts"},
        {false, true, false, true, false, " FROM receipts WHERE cancelled=0 AND printed=0"},
        {false, false, true, true, true, " FROM receipts WHERE cancelled=1"},
        {false, true, true, false, true, " FROM receipts WHERE printed=1"},
        {true, true, true, true, true, " FROM receipts WHERE (date>='2024-01-01' AND date<='2024-12-31')"},
        {true, false, true, true, false,
            " FROM receipts WHERE (date>='2024-01-01' AND date<='2024-12-31') AND cancelled=1 AND printed=0"},
    };
    for (const Case& c : cases) {
        ReceiptsFilter f;
        f.byDate = c.byDate;
        // Day, month, year. The dates are set in every case, so the rows without byDate also prove
        // that they are then left out of the query.
        f.from = CivilDate(1, 1, 2024);
        f.to = CivilDate(31, 12, 2024);
        f.valid = c.valid;
        f.cancelled = c.cancelled;
        f.notPrinted = c.notPrinted;
        f.printed = c.printed;
        EXPECT_EQ(BuildReceiptsQuery(f, false), select + c.tail) << c.tail;
    }
}

TEST(ReceiptsQuery, PrintingAllAddsTheMembersAddress)
{
    // An untouched filter means valid receipts not yet printed, of any date. The LEFT JOIN keeps a
    // receipt whose member_id matches no member, with an empty address.
    ReceiptsFilter f;
    EXPECT_EQ(BuildReceiptsQuery(f, true),
        select
            + ", members.address, members.city, members.zip FROM receipts LEFT JOIN members ON "
              "members.id=receipts.member_id WHERE cancelled=0 AND printed=0");
}

TEST(ReceiptsQuery, OnlyDonationsFrom2015OnHaveATaxState)
{
    struct Case {
        bool donation;
        const char* date;
        bool cancelled, reported, cancelReported;
        ReceiptReporting state;
    } cases[] = {
        {false, "2024-01-01", false, false, false, NothingToReport},
        {true, "2014-12-31", false, false, false, NothingToReport},
        {true, "2015-01-01", false, false, false, WaitsForReporting},
        {true, "2016-03-01", false, true, false, ReportedToTax},
        {true, "2024-05-05", true, false, false, NothingToReport}, // cancelled before it was reported
        {true, "2024-05-05", true, true, false, WaitsForReporting}, // its cancellation must be reported
        {true, "2024-05-05", true, true, true, ReportedToTax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetReceiptReporting({c.donation, c.date, c.cancelled, c.reported, c.cancelReported}), c.state)
            << c.date << " cancelled " << c.cancelled << " reported " << c.reported;
}

TEST(ReceiptPages, CellsAndCopiesFillThePages)
{
    // Cells are receipts, doubled for two copies, divided by the cells of a page and rounded up: 5
    // cells at 4 a page take 2 pages. No receipts still count as one page.
    struct Case {
        int receipts;
        bool twoCopies;
        int perPage;
        int pages;
    } cases[] = {
        {0, false, 4, 1},
        {3, true, 4, 2}, // 6 cells on pages of 2 x 2
        {3, true, 3, 2},
        {1, true, 2, 1}, // the receipt and its copy share a page
        {1, true, 1, 2}, // one receipt a page: the copy takes the next
        {5, false, 4, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReceiptPageCount(c.receipts, c.twoCopies, c.perPage), c.pages) << c.receipts << "/" << c.perPage;

    // Rows count from 0. Page 2 at 3 a page starts at cell 3; with two copies 3 / 2 gives row 1,
    // and the odd remainder makes it the second copy. Page 3 starts at cell 6, the first copy of
    // row 3.
    struct Start {
        int page, perPage;
        bool twoCopies;
        int row;
        bool secondCopy;
    } starts[] = {
        {1, 3, true, 0, false},
        {2, 3, true, 1, true}, // page 2 starts with the copy of receipt 2
        {3, 3, true, 3, false},
        {2, 4, false, 4, false},
    };
    for (const Start& s : starts) {
        const ReceiptSlot slot = FirstReceiptOnPage(s.page, s.perPage, s.twoCopies);
        EXPECT_EQ(slot.row, s.row) << s.page;
        EXPECT_EQ(slot.secondCopy, s.secondCopy) << s.page;
    }
    // Only whole cells count: 1000 / 400 and 700 / 300 both give 2, so 2 x 2.
    EXPECT_EQ(GetReceiptPageGrid(QSize(1000, 700), QSize(400, 300)).perPage(), 4);
    EXPECT_EQ(GetReceiptPageGrid(QSize(100, 100), QSize(400, 300)).perPage(), 1) << "at least one cell";
}

TEST(ReceiptPaymentLines, AmountsAreGroupedByThrees)
{
    // The minus sign is no digit to group, so -123 gets no comma after it. Rounding to two
    // decimals comes before grouping: 999.999 becomes 1000.00 and so gains a comma.
    const std::pair<double, const char*> cases[] = {{-1234.5, "-1,234.50"}, {-123, "-123.00"}, {123, "123.00"},
        {1234567.5, "1,234,567.50"}, {0, "0.00"}, {999.999, "1,000.00"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(FormatGroupedAmount(amount), QString::fromLatin1(text)) << amount;
}

} // namespace
