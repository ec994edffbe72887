// One line of a member's personal dates as his printed card lists them: the
// day (every Shabbat Mevarchim, a weekly reading, a one-time Hebrew date with
// its civil date, a recurring Hebrew day and month, or a civil date) and the
// comment, with no separator left dangling when one of them is missing.
#pragma once

#include <QString>

namespace SQLite {
class Table;
}

// The current row of a query over member_prefs (its columns by name).
QString FormatPreferenceLine(const SQLite::Table& row);
