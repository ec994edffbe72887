/*
 * Checks how DeleteMember takes a member out of the file. SetUp fills the fixture's database with
 * a small family whose rows point at each other, and each test deletes through the shared db
 * handle, then reads the tables back with column and cell. A member without bookkeeping rows loses
 * his row, one with such rows is only marked deleted, and in both cases the links of others to him
 * are cut. The last test makes single statements fail and compares the tables with a snapshot
 * taken before.
 */
#include "MembersFixture.h"

#include "members/DeleteMember.h"

namespace {

class DeleteMemberTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // 1 and 2 are partners, 3 their son, 4 a guest of 1.
        run("insert into members (id, fname, lname, partner_id, married) values(1, 'A', 'X', 2, 1), (2, 'B', 'X', 1, 1)");
        run("insert into members (id, fname, lname, father_id, mother_id, guestof_id) values(3, 'C', 'X', 1, 2, null), "
            "(4, 'D', 'Y', null, null, 1)");
        run("insert into member_prefs (member_id, pref, hebmonth, hebday) values(1, -1, 7, 15), (2, -1, 7, 16)");
        run("insert into aliot (member_id, type, date) values(1, 0, '2024-05-04'), (2, 0, '2024-05-04')");
        run("insert into members_queue_type values(1, 1)");
        run("insert into fees_members (fee_id, member_id) values(1, 1)");
    }
    // Meant for queries that give one row: column returns a set, which has no order, so of several
    // rows an arbitrary one would come back. No row gives an empty string.
    QString cell(const QString& sql) { return column(sql).values().value(0); }
};

TEST_F(DeleteMemberTest, WithoutAccountsTheRowGoesAndLinksAreCut)
{
    const MemberDeletion deletion = DeleteMember(db, 1);
    EXPECT_EQ(deletion.result, 0);
    EXPECT_FALSE(deletion.soft);
    EXPECT_TRUE(column("select id from members where id=1").isEmpty());
    EXPECT_EQ(cell("select partner_id is null from members where id=2"), "1");
    EXPECT_EQ(cell("select married from members where id=2"), "1") << "the partner keeps married";
    // The partner is this child's mother, so just the father's link may go. Were mother_id cleared
    // too, the expression would be NULL and not 1.
    EXPECT_EQ(cell("select father_id is null and mother_id=2 from members where id=3"), "1");
    EXPECT_EQ(cell("select guestof_id is null from members where id=4"), "1");
    EXPECT_EQ(column("select member_id from member_prefs"), QSet<QString> {"2"});
    EXPECT_EQ(column("select member_id from aliot"), QSet<QString> {"2"});
    EXPECT_EQ(column("select member_id from members_queue_type"), QSet<QString> {"1"}) << "left as they are";
    EXPECT_EQ(column("select member_id from fees_members"), QSet<QString> {"1"});
}

TEST_F(DeleteMemberTest, AnyBookkeepingRowMakesItASoftDelete)
{
    const struct {
        int id;
        const char* account;
    } cases[] = {{11, "insert into debts (member_id, amount) values(11, 18)"},
        {12, "insert into credits (member_id, amount) values(12, 18)"},
        {13, "insert into receipts (member_id) values(13)"}};
    for (const auto& c : cases) {
        // Each round has its own parent and child, 11 with 21 up to 13 with 23, so one kind of
        // account at a time decides the result.
        run(QStringLiteral("insert into members (id, fname, lname) values(%1, 'E', 'Z')").arg(c.id));
        run(QStringLiteral("insert into members (id, fname, lname, father_id) values(%1, 'F', 'Z', %2)")
                .arg(c.id + 10)
                .arg(c.id));
        run(QStringLiteral("insert into member_prefs (member_id, pref) values(%1, 0)").arg(c.id));
        run(c.account);
        const MemberDeletion deletion = DeleteMember(db, c.id);
        EXPECT_EQ(deletion.result, 0) << c.account;
        EXPECT_TRUE(deletion.soft) << c.account;
        EXPECT_EQ(cell(QStringLiteral("select deleted from members where id=%1").arg(c.id)), "1") << c.account;
        EXPECT_EQ(cell(QStringLiteral("select father_id is null from members where id=%1").arg(c.id + 10)), "1");
        EXPECT_TRUE(column(QStringLiteral("select id from member_prefs where member_id=%1").arg(c.id)).isEmpty());
    }
    EXPECT_EQ(column("select member_id from debts"), QSet<QString> {"11"}) << "the accounts stay whole";
}

TEST_F(DeleteMemberTest, AFailureAnywhereDeletesNothing)
{
    // ifnull is needed because joining a NULL with || gives NULL, and group_concat would then skip
    // that member.
    const QString before = cell("select group_concat(id || ':' || ifnull(partner_id, '') || ':' || ifnull(father_id, "
                                "'') || ':' || deleted) from members");
    // The bookkeeping query fails: without it a member with accounts would lose his row.
    run("alter table receipts rename to receipts_gone");
    EXPECT_NE(DeleteMember(db, 1).result, 0);
    // The table must be back before the next attempt, or that one would fail here again and not at
    // the trigger.
    run("alter table receipts_gone rename to receipts");
    // A later statement fails.
    run("create trigger refuse before delete on aliot begin select raise(abort, 'refused'); end");
    // raise(abort) undoes just the refused statement, so whatever was written before it goes back
    // only if the whole deletion is one transaction.
    EXPECT_NE(DeleteMember(db, 1).result, 0);
    EXPECT_EQ(cell("select group_concat(id || ':' || ifnull(partner_id, '') || ':' || ifnull(father_id, '') || ':' || "
                   "deleted) from members"),
        before);
    EXPECT_EQ(column("select member_id from member_prefs"), (QSet<QString> {"1", "2"}));

    EXPECT_NE(DeleteMember(db, 0).result, 0) << "never the guest";
    EXPECT_NE(DeleteMember(db, -1).result, 0) << "nor a new record";
}

} // namespace
