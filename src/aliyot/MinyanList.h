// The prayer groups (minyanim) an honour may be given in. The aliyot list
// loads them once and shares the list with the entry dialog and the minyanim
// dialog, so a change made in one is seen by all.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace SQLite {
class Database;
}

struct MinyanEntry {
    qint64 MinyanId = 0;
    QString Name;
    // Stored and edited; nothing checks an honour's day against it yet.
    bool ValidateShabbat = false;
};

using MinyanList = std::vector<std::unique_ptr<MinyanEntry>>;

// Empties the list and, with an open connection, fills it in name order.
void LoadMinyanList(MinyanList& list, SQLite::Database* database);
// By name, comparing UTF-16 code units.
void SortMinyanList(MinyanList& list);
