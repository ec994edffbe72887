/*
 * Saves members through WriteMember into the fixture's database and reads back the rows it leaves.
 * A MemberSave holds the card's row, the last name and partner the card was loaded with, and marks
 * of what was typed for the partner; WriteMember returns 0 on success and puts a new member's id
 * into it. A test can therefore save the same object again as an edit, but must first bring the
 * loaded values up to date, since changes are judged against them. Covered are the birthday row,
 * the partner's row, the children's last names and the rollback of a failed save.
 */
#include "MembersFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "members/MemberRecord.h"
#include "members/MemberSave.h"
#include "members/PersonalDates.h"

namespace {

class MemberSaveTest : public MembersFixture {
protected:
    // memberId is left at its default of -1, which makes WriteMember insert a new row; once that
    // save has succeeded, the same object updates it.
    MemberSave newMember(const QString& first, const QString& last)
    {
        MemberSave save;
        save.row.fname = first;
        save.row.lname = last;
        return save;
    }
    // Keeps the three birth fields in step. After sunset the Hebrew date is already the next day,
    // while the stored civil date stays the one given.
    static void bornOn(MemberSave& save, CivilDate civil, bool afterSunset)
    {
        save.row.birth = MemberRecord::StoredDate(civil);
        save.row.birthAs = afterSunset;
        const HebrewDate own = CivilToHebrew(civil);
        save.birthHebrew = afterSunset ? NextHebrewDay(own) : own;
    }
    // column gives a set without order, so this suits only queries of one row. No row gives an
    // empty string, the same as an empty cell.
    QString cell(const QString& sql) { return column(sql).values().value(0); }
    // The row's id is part of the text, so a row deleted and written again with the same date can
    // be told from one left alone.
    QString birthdayRow(int member)
    {
        return cell(QStringLiteral("select id || ' ' || date || ' ' || hebmonth || '/' || hebday from member_prefs "
                                   "where member_id=%1 and pref=-1")
                        .arg(member));
    }
    // Every cell of every table a save may touch, to compare before and after.
    QString snapshot()
    {
        // Rows are read in rowid order, so equal contents give equal texts and one comparison
        // covers all four tables.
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
    // 3 September 1990 is 13 Elul 5750. That is a common year, in which the month's number, 12, is
    // also its stored code, so h.month can be compared without encoding.
    const HebrewDate h = CivilToHebrew(CivilDate(3, 9, 1990));
    // Compared by its end, because the row starts with an id the test cannot know beforehand.
    EXPECT_TRUE(birthdayRow(save.memberId).endsWith(QStringLiteral("1990-09-03 %1/%2").arg(h.month).arg(h.day)));
}

TEST_F(MemberSaveTest, TheBirthdayRowIsKeptReplacedOrDeleted)
{
    MemberSave save = newMember("Yosef", "Cohen");
    bornOn(save, CivilDate(3, 9, 1990), false);
    ASSERT_EQ(WriteMember(db, save), 0);
    const QString first = birthdayRow(save.memberId);
    // Set as a reopened card would have it; otherwise the unchanged name would look like a new
    // one.
    save.loadedLastName = "Cohen";
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(birthdayRow(save.memberId), first) << "unchanged: the same row";
    bornOn(save, CivilDate(4, 9, 1990), false);
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_NE(birthdayRow(save.memberId), first);
    EXPECT_TRUE(birthdayRow(save.memberId).contains("1990-09-04"));
    // The date text and the Hebrew date are emptied together, as they stand for the same birthday.
    save.row.birth.clear();
    save.birthHebrew.reset();
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(birthdayRow(save.memberId), "") << "cleared: no row";
}

TEST_F(MemberSaveTest, BirthdayMonthCodes)
{
    // The first case is the civil day of 14 Nisan with a birth after sunset, so the row must hold
    // the 15th. The others are leap-year months whose code differs from their number: 6 is stored
    // as 20, 7 as 30 and 8 as 7.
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
        // The space in front matters: without it "7/10" would also match a row that ends in
        // "17/10".
        EXPECT_TRUE(birthdayRow(save.memberId).endsWith(" " + c.code)) << c.what;
    }
}

TEST_F(MemberSaveTest, PartnersAreLinkedBothWaysAndUnlinked)
{
    // B has a father linked by id and C has none. B's link is what keeps the typed father's name
    // out of B's row, while the mother's name goes in.
    run("insert into members (id, fname, lname, father_id) values(2, 'B', 'X', 9), (3, 'C', 'Y', null)");
    MemberSave save = newMember("A", "X");
    save.row.partnerId = 2;
    save.row.married = 1;
    save.row.wedding = "2010-06-01";
    save.row.partnerFatherName = "Avraham";
    save.row.partnerMotherName = "Sara";
    save.row.partnerBirth = "1985-01-02";
    save.partnerChanged = {true, true, true, true}; // all typed on this card
    ASSERT_EQ(WriteMember(db, save), 0);
    const int a = save.memberId;
    // The four cells are joined without separators: A's id, then married 1, then the wedding, then
    // the birth.
    EXPECT_EQ(cell("select partner_id || married || wedding || birth from members where id=2"),
        QString::number(a) + "12010-06-011985-01-02");
    EXPECT_EQ(cell("select ifnull(father_name, '') || '/' || mother_name from members where id=2"), "/Sara")
        << "a linked father keeps his link; the mother's name is passed on";

    // B -> C: C is linked, B set free.
    save.loadedPartnerId = 2;
    save.loadedLastName = "X";
    // With loadedPartnerId at 2 and the partner now 3, the save has two other rows to change: it
    // links C and frees B, whose row would otherwise go on pointing at A.
    save.row.partnerId = 3;
    save.row.partnerMotherName = "";
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(cell("select partner_id || married from members where id=3"), QString::number(a) + "1");
    // In SQL a null joined by || makes the whole text null, so ifnull puts a word in its place. B
    // also loses the married mark.
    EXPECT_EQ(cell("select ifnull(partner_id, 'null') || married from members where id=2"), "null0");
    EXPECT_EQ(cell("select ifnull(mother_name, '') from members where id=3"), "")
        << "an empty name is not passed on to a new partner";

    // The partner removed.
    save.loadedPartnerId = 3;
    // -1 means no partner. C is known only from loadedPartnerId, set just above.
    save.row.partnerId = -1;
    ASSERT_EQ(WriteMember(db, save), 0);
    EXPECT_EQ(cell("select ifnull(partner_id, 'null') || married from members where id=3"), "null0");
}

// The partner's values on the card (her birth, her parents' names, the
// couple's wedding and married mark) reach her row only when changed in this
// sitting: a copy the card holds unchanged is never written over hers, an
// emptied value is passed on only to the partner linked before, and a new
// partner takes what the card gives of the couple's. Her birthday and
// anniversary rows follow her dates.
TEST_F(MemberSaveTest, OnlyValuesTypedReachThePartnersRow)
{
    // The values are used as indexes into columns, own, card and typed, so all of them must keep
    // this order.
    enum Field { Birth, Father, Mother, Wedding, Married };
    const char* columns[] = {"birth", "father_name", "mother_name", "wedding", "married"};
    // What her row holds before each save, and must still hold in every column the case does not
    // aim at.
    const QString own[] = {"1980-01-01", "Her father", "Her mother", "1999-09-09", "1"};
    // Known is a partner the card was loaded with, New one chosen in this sitting.
    enum Link { Known, New };
    // Names are trimmed before they are judged: " Moshe " is stored as "Moshe", and two spaces
    // count as empty, so a new partner keeps "Her father". Linking marks a new partner married
    // even when the card says 0; only a partner known before can be set to 0, and only when that
    // was typed.
    const struct {
        Field field;
        Link link;
        bool typed;
        const char* value; // on the card
        const char* stored; // in her row afterwards
    } cases[] = {
        {Birth, Known, false, "1970-07-07", "1980-01-01"},
        {Birth, Known, false, "", "1980-01-01"},
        {Birth, Known, true, "1981-02-03", "1981-02-03"},
        {Birth, Known, true, "", ""},
        {Birth, New, true, "1981-02-03", "1981-02-03"},
        {Birth, New, true, "", "1980-01-01"},
        {Birth, New, false, "1970-07-07", "1980-01-01"},
        {Father, Known, false, "Old copy", "Her father"},
        {Father, Known, true, " Moshe ", "Moshe"},
        {Father, Known, true, "", ""},
        {Father, New, true, "Moshe", "Moshe"},
        {Father, New, true, "  ", "Her father"},
        {Mother, Known, false, "", "Her mother"},
        {Mother, Known, true, "Rivka", "Rivka"},
        {Mother, Known, true, "", ""},
        {Mother, New, true, "", "Her mother"},
        {Wedding, Known, false, "2001-01-01", "1999-09-09"},
        {Wedding, Known, false, "", "1999-09-09"},
        {Wedding, Known, true, "2002-02-02", "2002-02-02"},
        {Wedding, Known, true, "", ""},
        {Wedding, New, true, "", "1999-09-09"},
        {Wedding, New, false, "2001-01-01", "2001-01-01"}, // the couple's wedding, linked now
        {Wedding, New, false, "", "1999-09-09"},
        {Married, Known, false, "0", "1"},
        {Married, Known, true, "0", "0"},
        {Married, New, true, "0", "1"},
        {Married, New, false, "0", "1"},
    };
    const auto dateRow = [this](qint64 pref) {
        return cell(QStringLiteral("select date || ' ' || hebmonth || '/' || hebday from member_prefs where "
                                   "member_id=2 and pref=%1")
                        .arg(pref));
    };
    // Builds the row her date should have. A missing date gives an empty string, just as dateRow
    // does when there is no row, so one comparison covers changed, kept and deleted rows.
    const auto rowOf = [](const QString& stored) {
        const auto civil = MemberRecord::ReadStoredDate(stored);
        if (!civil)
            return QString();
        const HebrewDate h = CivilToHebrew(*civil);
        return QStringLiteral("%1 %2/%3").arg(stored).arg(PersonalDates::EncodeRecurringMonth(h)).arg(h.day);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(columns[c.field]) + (c.link == Known ? ", linked before" : ", linked now")
            + (c.typed ? ", typed " : ", as shown ") + c.value);
        // Ids 1 and 2 are used again in each case, and date rows left from the case before would
        // be mistaken for this one's.
        run("delete from members; delete from member_prefs");
        // This form of arg fills the places by their number in a single step: %2, the wedding,
        // goes into both rows, and %7, her married mark, stands ahead of %3.
        run(QStringLiteral("insert into members (id, fname, lname, sex, married, partner_id, birth, father_name, "
                           "mother_name, wedding) values (1, 'A', 'X', 0, 1, %1, '', '', '', '%2'), "
                           "(2, 'B', 'X', 1, %7, %3, '%4', '%5', '%6', '%2')")
                .arg(c.link == Known ? "2" : "null", own[Wedding], c.link == Known ? "1" : "null", own[Birth],
                    own[Father], own[Mother], own[Married]));
        for (const auto& [pref, date] : {std::pair {PersonalDates::Birthday, own[Birth]},
                 std::pair {PersonalDates::WeddingAnniversary, own[Wedding]}}) {
            // Her date rows are written as a save would have left them, so a case that changes no
            // date must find them unaltered.
            const HebrewDate h = CivilToHebrew(*MemberRecord::ReadStoredDate(date));
            run(QStringLiteral("insert into member_prefs (member_id, date, pref, hebmonth, hebday) values (2, '%1', %2, "
                               "%3, %4)")
                    .arg(date)
                    .arg(pref)
                    .arg(PersonalDates::EncodeRecurringMonth(h))
                    .arg(h.day));
        }
        // The card shows her values as her row holds them, but the one at test.
        QString card[] = {own[Birth], own[Father], own[Mother], c.link == Known ? own[Wedding] : QString(),
            c.link == Known ? own[Married] : QStringLiteral("0")};
        // For a partner linked now, the card starts with no wedding and married 0, having had no
        // partner; the value at test then replaces its own entry.
        card[c.field] = QString::fromLatin1(c.value);
        MemberSave save = newMember("A", "X");
        // An id above zero makes this an edit of row 1 and not a new member.
        save.memberId = 1;
        save.loadedLastName = "X";
        // This is the only thing that tells the save whether she was linked before; row.partnerId
        // is 2 in both cases.
        save.loadedPartnerId = c.link == Known ? 2 : -1;
        save.row.partnerId = 2;
        save.row.partnerBirth = card[Birth];
        save.row.partnerFatherName = card[Father];
        save.row.partnerMotherName = card[Mother];
        save.row.wedding = card[Wedding];
        // The Hebrew wedding date accompanies the text only when the text is a date; with an
        // emptied wedding it stays unset.
        if (const auto wedding = MemberRecord::ReadStoredDate(save.row.wedding))
            save.weddingHebrew = CivilToHebrew(*wedding);
        save.row.married = card[Married].toInt();
        bool* typed[] = {&save.partnerChanged.birth, &save.partnerChanged.fatherName,
            &save.partnerChanged.motherName, &save.partnerChanged.wedding, &save.partnerChanged.married};
        *typed[c.field] = c.typed;
        ASSERT_EQ(WriteMember(db, save), 0);
        // All five columns are compared, so a value that reaches a neighbouring column fails as
        // well as one that is not written.
        for (int f = Birth; f <= Married; ++f)
            EXPECT_EQ(cell(QStringLiteral("select %1 from members where id=2").arg(QLatin1String(columns[f]))),
                f == c.field ? QString::fromLatin1(c.stored) : own[f])
                << columns[f];
        EXPECT_EQ(cell("select partner_id from members where id=2"), "1");
        // The expected row is worked out from the date she now holds, so it follows her own date
        // when the card's value was not passed on.
        EXPECT_EQ(dateRow(PersonalDates::Birthday), rowOf(cell("select birth from members where id=2")));
        EXPECT_EQ(dateRow(PersonalDates::WeddingAnniversary), rowOf(cell("select wedding from members where id=2")));
    }
}

TEST_F(MemberSaveTest, AChangedLastNamePassesToSonsAndUnmarriedDaughtersWhenAsked)
{
    MemberSave save = newMember("A", "Old");
    ASSERT_EQ(WriteMember(db, save), 0);
    const int a = save.memberId;
    // The son is married and still takes the new name, since for sons the mark does not count. Of
    // the daughters, 21 is unmarried and takes it, while 22 is married and keeps "Old".
    run(QStringLiteral("insert into members (id, fname, lname, father_id, sex, married) values(20, 'Son', 'Old', %1, 0, "
                       "1), (21, 'Daughter', 'Old', %1, 1, 0), (22, 'Married', 'Old', %1, 1, 1)")
            .arg(a));
    save.loadedLastName = "Old";
    save.row.lname = "New";
    int asked = 0;
    // The answer is yes, and the calls are counted: one question has to serve for all the
    // children, not one for each.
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
    // Taken after A has been saved, so both the refused insert and the refused edit must leave
    // exactly this behind.
    const QString before = snapshot();

    const struct {
        const char* trigger;
        // Whether the trigger also stops the save of a member already stored. An edit inserts
        // nothing into members, so the first trigger would let it through.
        bool blocksAnUpdate;
    } triggers[] = {
        {"create trigger refuse before insert on members begin select raise(abort, 'refused'); end", false},
        {"create trigger refuse before update on members begin select raise(abort, 'refused'); end", true},
        {"create trigger refuse before insert on member_prefs begin select raise(abort, 'refused'); end", true},
        {"create trigger refuse before insert on fees_members begin select raise(abort, 'refused'); end", true},
        {"create trigger refuse before insert on members_queue_type begin select raise(abort, 'refused'); end", true},
    };
    for (const auto& t : triggers) {
        // In SQLite raise(abort) undoes only the statement that hit the trigger. What the same
        // save wrote before it disappears only if WriteMember rolls back the whole.
        run(t.trigger);
        MemberSave fresh = newMember("New", "Member");
        bornOn(fresh, CivilDate(1, 1, 2000), false);
        // The birth date, a fee and a ticked queue make the save write to each table that has a
        // trigger; without them some triggers would never be reached.
        fresh.feesToAdd = {1};
        fresh.listedQueues = {1};
        fresh.tickedQueues = {1};
        EXPECT_NE(WriteMember(db, fresh), 0) << t.trigger;
        // The id must not be handed out when the row is gone again: trying once more has to
        // insert, not update a member that does not exist.
        EXPECT_EQ(fresh.memberId, -1) << "still a new record";
        if (t.blocksAnUpdate) {
            // A copy, so the partner, date, fee and queue set here do not carry over to the next
            // trigger.
            MemberSave again = first;
            again.row.partnerId = 2;
            bornOn(again, CivilDate(2, 2, 2000), false);
            again.feesToAdd = {1};
            again.listedQueues = {1};
            again.tickedQueues = {1};
            EXPECT_NE(WriteMember(db, again), 0) << t.trigger;
        }
        EXPECT_EQ(snapshot(), before) << t.trigger;
        // All the triggers share one name, so the next one can be created only after this one is
        // dropped.
        run("drop trigger refuse");
    }

    // A database that was never opened must give an error code like any other failure.
    SQLite::Database closed;
    EXPECT_NE(WriteMember(&closed, first), 0);
}

} // namespace
