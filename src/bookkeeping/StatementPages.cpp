#include "bookkeeping/StatementPages.h"

#include <algorithm>

QList<int> StatementPageCounts(const QList<int>& lineCounts, int rowsPerPage)
{
    const int rows = std::max(rowsPerPage, 1);
    QList<int> pages;
    for (int lines : lineCounts)
        pages << std::max(1, (lines + rows - 1) / rows);
    return pages;
}

StatementPagePlace LocateStatementPage(const QList<int>& pageCounts, int page)
{
    int before = 0;
    for (qsizetype member = 0; member < pageCounts.size(); ++member) {
        if (page <= before + pageCounts[member])
            return {int(member), page - before - 1};
        before += pageCounts[member];
    }
    return {};
}

StatementPageRows RowsOfStatementPage(int pageOfMember, int rowsPerPage, int rowCount, bool balanceRows)
{
    const int rows = std::max(rowsPerPage, 1);
    const int before = rows * pageOfMember; // the member's lines on his earlier pages
    StatementPageRows page;
    if (!balanceRows) {
        page.first = std::min(before, rowCount);
        page.end = std::min(before + rows, rowCount);
        return page;
    }
    // The opening row takes the first line, so every row moves one line on.
    const int first = pageOfMember == 0 ? 0 : before - 1;
    const int end = before + rows - 1;
    page.opening = pageOfMember == 0;
    page.first = std::min(first, rowCount);
    page.end = std::min(end, rowCount);
    // A page filled by rows leaves the closing row to the next one.
    page.closing = first <= rowCount && rowCount < end;
    return page;
}
