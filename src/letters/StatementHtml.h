// A member's account statement as the HTML table of an e-mailed letter.
#pragma once

#include "letters/AccountStatement.h"

#include <functional>

// Appends the table: the heading row, the lines (alternating, the result's
// last one marked Last) and, with the balance row shown, the balance of all
// time, which is asked for only then.
void WriteStatementHtml(
    QString& output, const std::vector<StatementLine>& lines, bool showBalance, const std::function<Money()>& balance);
