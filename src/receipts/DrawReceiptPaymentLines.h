// A receipt's payment lines as a printed table: a dark heading row, one row
// per line (means, date, cheque number, branch, bank, account, amount) and a
// total row. The full-page receipt and the designed receipt both print it.
#pragma once

#include "core/SQLiteTable.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <map>

class CDC;
class Velmo2Settings;

// Only the rectangle's top, left and width are used: a long table runs on
// below it. The text colour is given back as it was; the font is left selected.
void DrawReceiptPaymentLines(const SQLite::Table& lines, const QFont& font, const Velmo2Settings& settings, CDC& dc,
    std::map<qint64, QString> meansNames, const QRect& rect, double total);

// "%0.2f" with the whole part grouped by threes with ",": -1234.5 gives "-1,234.50".
QString FormatGroupedAmount(double amount);
