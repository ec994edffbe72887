/*
 * Cuts each member's rows into index ranges by adding up their heights. BreakStatementPages makes
 * a new PageFiller per member; it tracks the height used and closes the page when the next row
 * does not fit.
 */
#include "bookkeeping/StatementPages.h"

namespace {

// Rows are added while they fit; a page without rows yet takes one whatever its height.
class PageFiller {
public:
    PageFiller(int room, std::vector<StatementPage>& pages) : room_(room), pages_(pages) { }

    bool fits(int height) const { return used_ == 0 || used_ + height <= room_; }
    void add(int height) { used_ += height; }
    void turn(StatementPage& page, int row)
    {
        page.end = row;
        pages_.push_back(page);
        // The next page starts where the closed one ended, so no row is lost or repeated.
        page = {page.member, row, row, false, false, false};
        used_ = 0;
    }

private:
    int room_;
    int used_ = 0;
    std::vector<StatementPage>& pages_;
};

} // namespace

std::vector<StatementPage> BreakStatementPages(
    const std::vector<StatementHeights>& members, bool balanceRows, int room)
{
    std::vector<StatementPage> pages;
    for (int member = 0; member < int(members.size()); ++member) {
        const StatementHeights& heights = members[size_t(member)];
        const int rows = int(heights.rows.size());
        PageFiller filler(room, pages);
        StatementPage page {member, 0, 0, balanceRows, false, false};
        if (balanceRows)
            filler.add(heights.opening);
        for (int row = 0; row < rows; ++row) {
            const int height = heights.rows[size_t(row)];
            // With room 100 and rows of 60, 30 and 20, the third would reach 110, so the pages are
            // [0,2) and [2,3). Unprinted rows never turn a page.
            if (height > 0 && !filler.fits(height))
                filler.turn(page, row);
            filler.add(height);
        }
        if (balanceRows) {
            if (!filler.fits(heights.closing))
                filler.turn(page, rows);
            page.closing = true;
        }
        page.end = rows;
        page.last = true;
        pages.push_back(page);
    }
    return pages;
}
