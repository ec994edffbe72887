// How printed member statements fall into pages. Each member starts on a
// page of his own; his rows follow in order on as few pages as their heights
// allow, a page holding at least one row however tall. With balance rows the
// opening row leads his first page and the closing row follows his last row,
// on a page of its own when his last page has no room left for it.
#pragma once

#include <vector>

// A member's printed rows by height (0 for a row that is not printed) and,
// with balance rows, the heights of his opening and closing rows.
struct StatementHeights {
    std::vector<int> rows;
    int opening = 0;
    int closing = 0;
};

// One printed page: the member's rows [first, end), whether it carries his
// opening and his closing row, and whether it is his last page.
struct StatementPage {
    int member = 0;
    int first = 0;
    int end = 0;
    bool opening = false;
    bool closing = false;
    bool last = false;
};

// room: the height a page gives its rows.
std::vector<StatementPage> BreakStatementPages(
    const std::vector<StatementHeights>& members, bool balanceRows, int room);
