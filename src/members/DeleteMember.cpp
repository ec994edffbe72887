/*
 * Deletes a member or marks him deleted, then cuts what refers to him, all inside one savepoint. A
 * query of the bookkeeping tables decides between the two, and each statement runs only when the
 * one before it gave 0. Leaving the function before the release undoes the changes made so far.
 */
#include "members/DeleteMember.h"

#include "core/SQLiteDatabase.h"
#include "members/CheckedQuery.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

namespace {

// What is cut or removed after the member's own row, in this order.
const char* const kAfterRow[] = {
    "UPDATE members SET father_id=null WHERE father_id=%d",
    "UPDATE members SET mother_id=null WHERE mother_id=%d",
    "UPDATE members SET partner_id=null WHERE partner_id=%d",
    "UPDATE members SET guestof_id=null WHERE guestof_id=%d",
    "DELETE FROM member_prefs WHERE member_id=%d",
    "DELETE FROM aliot WHERE member_id=%d",
};

} // namespace

MemberDeletion DeleteMember(SQLite::Database* database, int memberId)
{
    MemberDeletion deletion;
    // The result is still its initial 1 here, so a refused id reads as a failure.
    if (memberId < 1)
        return deletion;
    Savepoint savepoint(database, QStringLiteral("delete_member"));
    if ((deletion.result = savepoint.openResult()) != 0)
        return deletion;
    SQLite::Table accounts;
    // One row from any of the three tables is enough. UNION folds duplicates, so a member with
    // five debts and two receipts gives a single row.
    deletion.result = CheckedQuery(database,
        FormatC("SELECT member_id FROM debts WHERE member_id=%d UNION SELECT member_id FROM credits WHERE member_id=%d "
                "UNION SELECT member_id FROM receipts WHERE member_id=%d ",
            memberId, memberId, memberId),
        accounts);
    // A failed read must stop here: its empty result would look like a member without bookkeeping
    // and delete his row for good.
    if (deletion.result != 0)
        return deletion;
    deletion.soft = accounts.GetRowCount() > 0;
    deletion.result = database->Execute(deletion.soft ? FormatC("UPDATE members SET deleted=1 WHERE id=%d", memberId)
                                                      : FormatC("DELETE FROM members WHERE id=%d", memberId));
    for (const char* statement : kAfterRow) {
        // Tests the statement before this one, at first the change of the member's own row; the
        // last statement's result is tested after the loop.
        if (deletion.result != 0)
            return deletion;
        deletion.result = database->Execute(FormatC(statement, memberId));
    }
    if (deletion.result == 0)
        deletion.result = savepoint.release();
    return deletion;
}
