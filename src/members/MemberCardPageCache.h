// The data of the member cards of one page: for each card with a member, the
// member's row (with the first names of his linked relatives), his children
// and his personal dates. The print preview repaints a page at every paint;
// the queries run only when another page is drawn.
#pragma once

#include "core/SQLiteTable.h"

#include <vector>

namespace SQLite {
class Database;
}

struct MemberCardTables {
    SQLite::TablePtr member;
    SQLite::TablePtr children; // by their stored birth text
    SQLite::TablePtr preferences;
};

class MemberCardPageCache {
public:
    // Reads the page's members unless that page is the one held.
    void Load(SQLite::Database* db, int page, const std::vector<qint64>& members);
    void Clear();

    int page() const { return page_; }
    const std::vector<MemberCardTables>& cards() const { return cards_; }

    static QString MemberQuery(qint64 id);
    static QString ChildrenQuery(qint64 id);
    static QString PreferencesQuery(qint64 id);

private:
    int page_ = -1;
    std::vector<MemberCardTables> cards_;
};
