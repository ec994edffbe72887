// How printed member statements fall into pages. Each member starts on a
// page of his own and takes his line count's worth of pages; with balance
// rows his first page holds the opening row and one row fewer, and the
// closing row follows his last row on the page that has room for it.
#pragma once

#include <QList>

// Rows per page below 1 count as 1.
QList<int> StatementPageCounts(const QList<int>& lineCounts, int rowsPerPage);

// The member of a printed page (from 1) and the page's index among his pages;
// member -1 past the last page.
struct StatementPagePlace {
    int member = -1;
    int pageOfMember = 0;
};
StatementPagePlace LocateStatementPage(const QList<int>& pageCounts, int page);

// The rows [first, end) of the member's rows that a page of his holds, and
// whether it carries the opening and the closing row.
struct StatementPageRows {
    int first = 0;
    int end = 0;
    bool opening = false;
    bool closing = false;
};
StatementPageRows RowsOfStatementPage(int pageOfMember, int rowsPerPage, int rowCount, bool balanceRows);
