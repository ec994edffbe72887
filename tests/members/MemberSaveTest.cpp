#include "MembersFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "members/MemberRecord.h"
#include "members/MemberSave.h"

namespace {

class MemberSaveTest : public MembersFixture {
protected:
    MemberSave newMember(const QString& first, const QString& last)
    {
        MemberSave save;
        save.row.fname = first;
        save.row.lname = last;
        return save;
    }
    static void bornOn(MemberSave& save, CivilDate civil, bool afterSunset)
    {
        save.row.birth = MemberRecord::StoredDate(civil);
        save.row.birthAs = afterSunset;
        const HebrewDate own = CivilToHebrew(civil);
        save.birthHebrew = afterSunset ? NextHebrewDay(own) : own;
    }
    QString cell(const QString& sql) { return column(sql).values().value(0); }
    QString birthdayRow(int member)
    {
        return cell(QStringLiteral("select id || ' ' || date || ' ' || hebmonth || '/' || hebday from member_prefs "
                                   "where member_id=%1 and pref=-1")
                        .arg(member));
    }
    // Every cell of every table a save may touch, to compare before and after.
    QString snapshot()
    {
        QString all;
        for (const char* table : {"members", "member_prefs", "members_queue_type", "fees_members"}) {
            SQLite::Table rows = db->QueryTable(QStringLiteral("select * from %1 order by rowid").arg(table));
            for (bool more = rows.ResetRow(); more; more = rows.NextRow())
                for (int c = 0; c < rows.GetColumnCount(); ++c)
                    all += rows.Value(c) + u'|';
            all += u'\n';
        }
        return all;
    }
};

TEST_F(MemberSaveTest, ANewMemberGetsAnIdAndABirthdayRow)
{
    MemberSave save = newMember("Yosef", "Cohen");
    bornOn(save, CivilDate(3, 9, 1990), false);
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_GT(save.memberId, 0);
    EXPECT_EQ(cell(QStringLiteral("select fname || ' ' || lname from members where id=%1").arg(save.memberId)),
        "Yosef Cohen");
    const HebrewDate h = CivilToHebrew(CivilDate(3, 9, 1990));
    EXPECT_TRUE(birthdayRow(save.memberId).endsWith(QStringLiteral("1990-09-03 %1/%2").arg(h.month).arg(h.day)));
}

TEST_F(MemberSaveTest, TheBirthdayRowIsKeptReplacedOrDeleted)
{
    MemberSave save = newMember("Yosef", "Cohen");
    bornOn(save, CivilDate(3, 9, 1990), false);
    ASSERT_EQ(WriteMember(db, save), 0);
    const QString first = birthdayRow(save.memberId);
    save.loadedLastName = "Cohen";
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(birthdayRow(save.memberId), first) << "unchanged: the same row";
    bornOn(save, CivilDate(4, 9, 1990), false);
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_NE(birthdayRow(save.memberId), first);
    EXPECT_TRUE(birthdayRow(save.memberId).contains("1990-09-04"));
    save.row.birth.clear();
    save.birthHebrew.reset();
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(birthdayRow(save.memberId), "") << "cleared: no row";
}

TEST_F(MemberSaveTest, BirthdayMonthCodes)
{
    const struct {
        const char* what;
        HebrewDate hebrew;
        bool afterSunset;
        QString code;
    } cases[] = {
        {"after sunset on 14 Nisan", HebrewDate(14, 7, 5783), true, "7/15"},
        {"Adar I", HebrewDate(10, 6, 5784), false, "20/10"},
        {"Adar II", HebrewDate(10, 7, 5784), false, "30/10"},
        {"Nisan of a leap year", HebrewDate(10, 8, 5784), false, "7/10"},
    };
    for (const auto& c : cases) {
        MemberSave save = newMember("A", c.what);
        bornOn(save, HebrewToCivil(c.hebrew), c.afterSunset);
        ASSERT_EQ(WriteMember(db, save), 0);
        EXPECT_TRUE(birthdayRow(save.memberId).endsWith(" " + c.code)) << c.what;
    }
}

TEST_F(MemberSaveTest, PartnersAreLinkedBothWaysAndUnlinked)
{
    run("insert into members (id, fname, lname, father_id) values(2, 'B', 'X', 9), (3, 'C', 'Y', null)");
    MemberSave save = newMember("A", "X");
    save.row.partnerId = 2;
    save.row.married = 1;
    save.row.wedding = "2010-06-01";
    save.row.partnerFatherName = "Avraham";
    save.row.partnerMotherName = "Sara";
    save.row.partnerBirth = "1985-01-02";
    ASSERT_EQ(WriteMember(db, save), 0);
    const int a = save.memberId;
    EXPECT_EQ(cell("select partner_id || married || wedding || birth from members where id=2"),
        QString::number(a) + "12010-06-011985-01-02");
    EXPECT_EQ(cell("select ifnull(father_name, '') || '/' || mother_name from members where id=2"), "/Sara")
        << "a linked father keeps his link; the mother's name is passed on";

    // B -> C: C is linked, B set free.
    save.loadedPartnerId = 2;
    save.loadedLastName = "X";
    save.row.partnerId = 3;
    save.row.partnerMotherName = "";
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(cell("select partner_id || married from members where id=3"), QString::number(a) + "1");
    EXPECT_EQ(cell("select ifnull(partner_id, 'null') || married from members where id=2"), "null0");
    EXPECT_EQ(cell("select ifnull(mother_name, '') from members where id=3"), "")
        << "an empty name is not passed on to a new partner";

    // The partner removed.
    save.loadedPartnerId = 3;
    save.row.partnerId = -1;
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(cell("select ifnull(partner_id, 'null') || married from members where id=3"), "null0");
}

TEST_F(MemberSaveTest, AChangedLastNamePassesToSonsAndUnmarriedDaughtersWhenAsked)
{
    MemberSave save = newMember("A", "Old");
    ASSERT_EQ(WriteMember(db, save), 0);
    const int a = save.memberId;
    run(QStringLiteral("insert into members (id, fname, lname, father_id, sex, married) values(20, 'Son', 'Old', %1, 0, "
                       "1), (21, 'Daughter', 'Old', %1, 1, 0), (22, 'Married', 'Old', %1, 1, 1)")
            .arg(a));
    save.loadedLastName = "Old";
    save.row.lname = "New";
    int asked = 0;
    save.renameChildren = [&asked] {
        ++asked;
        return true;
    };
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(column("select id from members where lname='New'"),
        (QSet<QString> {QString::number(a), "20", "21"}));
}

TEST_F(MemberSaveTest, AFailingStatementLeavesTheFileUnchanged)
{
    run("insert into members (id, fname, lname) values(2, 'B', 'X')");
    MemberSave first = newMember("A", "X");
    ASSERT_EQ(WriteMember(db, first), 0);
    const QString before = snapshot();

    const struct {
        const char* trigger;
        bool blocksAnUpdate;
    } triggers[] = {
        {"create trigger refuse before insert on members begin select raise(abort, 'refused'); end", false},
        {"create trigger refuse before update on members begin select raise(abort, 'refused'); end", true},
        {"create trigger refuse before insert on member_prefs begin select raise(abort, 'refused'); end", true},
        {"create trigger refuse before insert on fees_members begin select raise(abort, 'refused'); end", true},
        {"create trigger refuse before insert on members_queue_type begin select raise(abort, 'refused'); end", true},
    };
    for (const auto& t : triggers) {
        run(t.trigger);
        MemberSave fresh = newMember("New", "Member");
        bornOn(fresh, CivilDate(1, 1, 2000), false);
        fresh.feesToAdd = {1};
        fresh.listedQueues = {1};
        fresh.tickedQueues = {1};
        EXPECT_NE(WriteMember(db, fresh), 0) << t.trigger;
        EXPECT_EQ(fresh.memberId, -1) << "still a new record";
        if (t.blocksAnUpdate) {
            MemberSave again = first;
            again.row.partnerId = 2;
            bornOn(again, CivilDate(2, 2, 2000), false);
            again.feesToAdd = {1};
            again.listedQueues = {1};
            again.tickedQueues = {1};
            EXPECT_NE(WriteMember(db, again), 0) << t.trigger;
        }
        EXPECT_EQ(snapshot(), before) << t.trigger;
        run("drop trigger refuse");
    }

    SQLite::Database closed;
    EXPECT_NE(WriteMember(&closed, first), 0);
}

} // namespace
