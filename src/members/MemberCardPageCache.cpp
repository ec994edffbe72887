/*
 * Keeps the query results for one page of cards, so that repainting the same page touches no
 * database. Load compares the page number with the one held and, on a change, drops the old tables
 * and runs three queries per member. Only the page number is compared, so after a change to the
 * chosen members or their data Clear has to come before the next Load.
 */
#include "members/MemberCardPageCache.h"

#include "core/SQLiteDatabase.h"
#include "platform/FormatC.h"

void MemberCardPageCache::Load(SQLite::Database* db, int page, const std::vector<qint64>& members)
{
    if (page == page_)
        return;
    Clear();
    // Set after Clear, which resets it to -1. A page without members counts as held too.
    page_ = page;
    // One entry per id in the given order, so cards()[i] belongs to members[i].
    for (qint64 id : members)
        cards_.push_back({db->Query(MemberQuery(id)), db->Query(ChildrenQuery(id)), db->Query(PreferencesQuery(id))});
}

void MemberCardPageCache::Clear()
{
    page_ = -1;
    cards_.clear();
}

QString MemberCardPageCache::MemberQuery(qint64 id)
{
    // LEFT JOIN keeps the member's row when a relative is not linked; his columns are then NULL.
    // The partner's parents are reached through members_p, so without a partner they are NULL too.
    // The names with a double underscore hold the id of the row found, apart from the link columns
    // in members.*.
    return FormatC("SELECT members.*, members_f.fname AS father_fname, members_m.fname AS mother_fname, "
                   "members_p.fname AS partner_fname, members_pf.fname AS partner_father_fname, "
                   "members_pm.fname AS partner_mother_fname, members_f.id AS father__id, members_m.id AS mother__id, "
                   "members_p.id AS partner__id, members_p.father_name AS partner__father_name, "
                   "members_p.mother_name AS partner__mother_name, members_pf.id AS partner_father__id, "
                   "members_pm.id AS partner_mother__id FROM members "
                   "LEFT JOIN members AS members_f ON members.father_id=members_f.id "
                   "LEFT JOIN members AS members_m ON members.mother_id=members_m.id "
                   "LEFT JOIN members AS members_p ON members.partner_id=members_p.id "
                   "LEFT JOIN members AS members_pf ON members_p.father_id=members_pf.id "
                   "LEFT JOIN members AS members_pm ON members_p.mother_id=members_pm.id WHERE members.id=%I64d",
        id);
}

QString MemberCardPageCache::ChildrenQuery(qint64 id)
{
    return FormatC(
        "SELECT fname, birth, birth_as FROM members WHERE mother_id=%I64d OR father_id=%I64d ORDER BY birth ASC", id, id);
}

QString MemberCardPageCache::PreferencesQuery(qint64 id)
{
    // Leaves out pref values from -99 to -1: 0 and -100 are kept, -1 and -99 are not.
    return FormatC("SELECT member_prefs.*, members.fname AS fname, members.lname AS lname FROM member_prefs "
                   "LEFT JOIN members ON member_prefs.member_id = members.id "
                   "WHERE (member_prefs.pref > -1 OR member_prefs.pref <= -100) AND member_prefs.member_id=%I64d",
        id);
}
