// The account statement under a letter laid out for the letter's width, as
// the printed lists are: the whole table in one text size, the largest at
// which every cell stands on one line, never below the legible size; at that
// size a long comment or heading wraps in its row, its words whole, and the
// columns share the width by what they print.
#pragma once

#include "letters/AccountStatement.h"

#include <QFont>

#include <optional>
#include <vector>

class CDC;

struct StatementTableLayout {
    QFont heading; // the heading and balance rows
    QFont line;
    int headingStep = 1; // a text line's height, as drawn
    int lineStep = 1;
    std::vector<double> widths; // of the columns, in pixels
};

StatementTableLayout LayOutStatementTable(
    CDC* dc, const std::vector<StatementLine>& lines, const std::optional<StatementBalance>& balance, int totalWidth);

// The balance row's cells: its caption and its two amounts, the rest empty.
QStringList StatementBalanceRow(const StatementBalance& balance);
