// Removing a member. One to whom bookkeeping rows refer (debts, payments,
// receipts) is only marked deleted, so that the accounts stay whole; anyone
// else's row goes. Either way other members' links to him are cut and his
// personal dates and aliyot go. His queue and fee links, his bookkeeping rows
// and the relatives of his own row stay.
#pragma once

namespace SQLite {
class Database;
}

struct MemberDeletion {
    int result = 1; // SQLite result code; 0 when the member is gone
    bool soft = false; // he was only marked deleted
};

// All or nothing, inside the caller's transaction when there is one: a
// failed statement (the bookkeeping query included) rolls every change back.
// Ids below 1 (a new record, the guest) are refused.
MemberDeletion DeleteMember(SQLite::Database* database, int memberId);
