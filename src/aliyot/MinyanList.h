// The prayer groups (minyanim) an honour may be given in. The aliyot list
// loads them once and shares the list with the entry dialog and the minyanim
// dialog, so a change made in one is seen by all.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif

#include <QString>

#include <memory>
#include <vector>

namespace SQLite {
class Database;
}

struct MinyanEntry {
    qint64 MinyanId = 0;
    QString Name;
    // An honour saved in this minyan on a day that is neither a Shabbat nor
    // a holiday is asked about first (MinyanQuestionsDay).
    bool ValidateShabbat = false;
};

using MinyanList = std::vector<std::unique_ptr<MinyanEntry>>;

// Empties the list and, with an open connection, fills it in name order.
void LoadMinyanList(MinyanList& list, SQLite::Database* database);
// By name, comparing UTF-16 code units.
void SortMinyanList(MinyanList& list);

// The minyan of the list that checks its honours' day, when the day is
// neither a Shabbat nor a holiday (of the reading place, 1 Israel); null
// otherwise, and for a minyan not in the list.
const MinyanEntry* MinyanQuestionsDay(const MinyanList& list, qint64 minyanId, CivilDate day, int place);
