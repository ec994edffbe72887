// The printed member statements laid out for one page size. Every table
// prints in one text size, the largest at which each cell stands on one line
// and never below the legible size; at that size long cells and headings
// wrap, their words whole, and a row is as tall as its cell of most lines.
// The rows then fall into pages by their heights (BreakStatementPages).
#pragma once

#include "bookkeeping/MemberStatement.h"
#include "bookkeeping/StatementPages.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>

#include <vector>

class CDC;

// A member's statement as it prints: his rows and, with balance rows, the
// opening and closing rows around them.
struct PrintedStatement {
    const QList<StatementLine>* rows = nullptr;
    StatementLine opening;
    StatementLine closing;
};

// What the statements print: the statement columns in print order (those
// past the statement's own print empty), their headings, the statements.
struct StatementPrintSource {
    std::vector<int> columns;
    QStringList headings;
    std::vector<PrintedStatement> statements;
    bool balanceRows = false;
};

struct StatementPrintLayout {
    QRect key; // horizontal dots per inch, the table's width and the room for rows it was made for
    QFont heading;
    QFont line;
    int headingStep = 1; // one text line's height
    int lineStep = 1;
    std::vector<double> widths; // of the columns, in pixels
    std::vector<StatementPage> pages;
};

// body: the page's body below its frame; the rows leave `reserve` below them.
StatementPrintLayout LayOutStatements(CDC* dc, const QRect& body, int reserve, const StatementPrintSource& source);

// A line's cells in the source's column order.
QStringList PrintedCells(const StatementLine& line, const std::vector<int>& columns);

// A row without an amount is not printed.
bool IsPrintedStatementRow(const StatementLine& line);
