// The suggestion of members for the honours of a queue, on a real file with
// today fixed and the queries' random tie-break made fixed on the test
// connection: quotas, reasons merged with the regular turn, the coming
// events, the windows of days, the reading pass and the counts.
#include "../members/MembersFixture.h"

#include "aliyot/QueueSuggestion.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"
#include "core/LanguageDocument.h"

#include <sqlite3.h>

#include <functional>

namespace {

// Shabbat 13 Kislev 5785, 14 December 2024: Vayishlach.
constexpr HebrewDate kShabbat {13, 3, 5785};
// Months are counted from Tishri, so Kislev is 3, as in the second field of kShabbat. With 13
// Kislev on 14 December 2024, a day d of Kislev falls on d + 1 December.
constexpr int kKislev = 3;
// Some tests write this queue's number straight into their SQL as a plain 1, so a change here has
// to be made there too.
constexpr qint64 kQueue = 1;

// Tests fill the tables through the helpers, adjust `input.options` and compare what suggest()
// returns. The helpers are public because the case tables hold lambdas that reach them through a
// QueueSuggestionTest reference, and C++ refuses a test's derived class protected access by way of
// its base.
class QueueSuggestionTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // A Wednesday, three days before the Shabbat. `input.today` below names the same day, and
        // the two have to move together.
        LocalClock::setToday(QDate(2024, 12, 11));
        // Replaces SQLite's built-in random() on this connection alone. Every call gives 0, so
        // members with equal turns come out in a repeatable order; the test that expects 41 rather
        // than 42 or 43 depends on it.
        sqlite3_create_function(
            db->Handle(), "random", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, 0); }, nullptr, nullptr);
        input.queueTypeId = kQueue;
        input.date = kShabbat;
        input.today = CivilDate(11, 12, 2024);
    }

public:
    using OpenDatabaseFixture::run;

    // An Israel man in the queue; `more` is an assignment list for the row.
    void member(int id, int status = 0, const QString& more = QString())
    {
        // One arg() call fills every %1, so member(101, 2) stores 'F101', 'L101' and status 2. The
        // tests use status 2 for a Cohen, 1 for a Levi and 0 for an Israel.
        run(QStringLiteral("insert into members (id, fname, lname, status) values(%1, 'F%1', 'L%1', %2)")
                .arg(id)
                .arg(status));
        run(QStringLiteral("insert into members_queue_type (member_id, queue_type_id) values(%1, %2)")
                .arg(id)
                .arg(kQueue));
        // The text goes into the statement as it stands, so string values bring their own quotes,
        // as in "mitzva='2024-12-09'".
        if (!more.isEmpty())
            run(QStringLiteral("update members set %1 where id=%2").arg(more).arg(id));
    }
    // A personal date of Kislev that comes back every year.
    void kislev(int id, int pref, int day, const QString& comment = QString())
    {
        // In the cases below, pref -1 yields a birthday, -2 an anniversary, 0 an obligation and 2
        // a wish for the queue. The comment is pasted between quotes, so it must hold no
        // apostrophe.
        run(QStringLiteral("insert into member_prefs (member_id, pref, hebmonth, hebday, comment) values(%1, %2, %3, "
                           "%4, '%5')")
                .arg(id)
                .arg(pref)
                .arg(kKislev)
                .arg(day)
                .arg(comment));
    }
    void lastHonour(int id, const char* date)
    {
        // Sets the member's place in the turn without storing an honour, which would go into
        // `aliot`. A member with no row here counts as never honoured and comes before those who
        // have a date.
        run(QStringLiteral("insert into queue_positions (member_id, queue_type_id, last_date) values(%1, %2, '%3')")
                .arg(id)
                .arg(kQueue)
                .arg(date));
    }
    std::vector<QueueCandidate> suggest()
    {
        // A failed query and an empty list are different results: the first fails the test here,
        // the second is a valid answer, as when every quota is 0. After a failure an empty list
        // lets the test carry on.
        const auto list = SuggestQueueCandidates(db, input);
        EXPECT_TRUE(list.has_value());
        return list.value_or(std::vector<QueueCandidate>());
    }
    static QList<qint64> ids(const std::vector<QueueCandidate>& list)
    {
        // Keeps the order of the suggestion, so comparing with an expected list checks the ranking
        // as well as who was chosen.
        QList<qint64> shown;
        for (const QueueCandidate& c : list)
            shown << c.memberId;
        return shown;
    }
    // The pointer leads into the caller's list, so the list has to be kept in a variable for as
    // long as the result is used. Null means the member was not suggested.
    static const QueueCandidate* find(const std::vector<QueueCandidate>& list, qint64 id)
    {
        for (const QueueCandidate& c : list)
            if (c.memberId == id)
                return &c;
        return nullptr;
    }
    static QString queues(const char* key) { return Translate("Queues", key); }
    // A zero-width space stands before the text. It can't be seen in a failure message, yet it
    // counts in the comparison, and some expected reasons carry it while others don't.
    static QString marked(const QString& text) { return QChar(0x200B) + text; }
    // The regular turn shows only as an addition to another reason; a member suggested by the turn
    // alone has an empty reason.
    static QString turn() { return QStringLiteral(", ") + marked(queues("Queue")); }
    static QString chiuv() { return marked(Translate("MemberPrefs", "PREF_CHIUV")); }
    static QString reading() { return QString::fromUtf16(ParashaName(ParashaCodeOfHebrewDate(kShabbat, 0), true, 0)); }

    QueueSuggestionInput input;
};

TEST_F(QueueSuggestionTest, NothingWithoutAConnectionOrAQueue)
{
    input.queueTypeId = 0;
    EXPECT_FALSE(SuggestQueueCandidates(db, input).has_value());
    // The valid queue is put back first, so that the missing connection is the only cause of the
    // second refusal.
    input.queueTypeId = kQueue;
    EXPECT_FALSE(SuggestQueueCandidates(nullptr, input).has_value());
}

TEST_F(QueueSuggestionTest, QuotasTakeTheOldestTurnsPerStatusOrForEverybody)
{
    member(101, 2), member(102, 2), member(103, 2), member(104, 2);
    lastHonour(101, "2024-03-01"), lastHonour(103, "2023-05-01"), lastHonour(104, "2024-09-01");
    member(201, 1), member(202, 1), member(203, 1), member(204, 1);
    lastHonour(201, "2024-02-01"), lastHonour(202, "2023-02-01"), lastHonour(203, "2024-08-01");
    lastHonour(204, "2024-10-01");
    member(301);
    lastHonour(301, "2022-01-01");
    // Months run from 01 for 302 to 08 for 309, so 309 is the latest of the nine Israelis and the
    // one a quota of 8 leaves out.
    for (int id = 302; id <= 309; ++id) {
        member(id);
        lastHonour(id, QStringLiteral("2024-%1-15").arg(id - 301, 2, 10, QLatin1Char('0')).toLatin1().constData());
    }
    // Neither this member nor the next has a last honour, so either would head the Israelis if the
    // deleted and dead flags were not heeded.
    member(310, 0, "deleted=1");
    member(311, 0, "dead=1");
    run("insert into members (id, fname) values(312, 'not in the queue')");
    run("insert into members_queue_type (member_id, queue_type_id) values(0, 1)"); // an older file's guest

    const struct {
        // Once any status has a quota, the number for everybody is ignored: 3 + 3 + 8 gives 14
        // members, not 18, and two Levis alone stay two. With all three at 0, the four oldest
        // turns are taken across statuses: 102 never honoured, then 301 (2022), 202 (February
        // 2023) and 103 (May 2023).
        int cohens, levis, israelis, members;
        QList<qint64> expected;
    } cases[] = {
        {3, 3, 8, 4, {102, 103, 101, 202, 201, 203, 301, 302, 303, 304, 305, 306, 307, 308}},
        {0, 0, 0, 4, {102, 301, 202, 103}},
        {0, 2, 0, 4, {202, 201}},
        {0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        input.options.CountCohens = c.cohens;
        input.options.CountLevis = c.levis;
        input.options.CountIsraelis = c.israelis;
        input.options.CountPayingMembers = c.members;
        const auto list = suggest();
        EXPECT_EQ(ids(list), c.expected) << c.cohens << "/" << c.levis << "/" << c.israelis << "/" << c.members;
        for (const QueueCandidate& candidate : list)
            EXPECT_TRUE(candidate.reason.isEmpty() && candidate.eventDate.isNull()) << candidate.memberId;
    }
    input.options = QueueSettings();
    const auto list = suggest();
    EXPECT_EQ(find(list, 101)->lastDate, "2024-03-01");
    EXPECT_EQ(find(list, 101)->lastName, "L101");
}

TEST_F(QueueSuggestionTest, ReasonsAndComingEvents)
{
    const QString birthday = queues("BIRTHDAY");
    const struct {
        const char* name;
        std::function<void(QueueSuggestionTest&)> setUp;
        qint64 id;
        QString reason;
        QString soonAgain;
        QList<qint64> order; // empty: not checked
    } cases[] = {
        {"a birthday on the Sunday before, events after",
            [](QueueSuggestionTest& t) {
                t.member(10), t.lastHonour(10, "2020-01-01"); // first in the turn
                // 7 Kislev is Sunday 8 December, six days before the Shabbat and the first day
                // whose events belong to it.
                t.member(11), t.kislev(11, -1, 7);
            },
            11, birthday + turn(), QString(), {11, 10}},
        {"an obligation moves an earlier birthday among the coming events",
            [](QueueSuggestionTest& t) {
                t.input.options.MaxFutureEventsWeeks = 1;
                // The obligation falls on the Shabbat itself and gives the reason. The birthday,
                // on 9 December, is listed as coming again although that day is already behind the
                // fixed today.
                t.member(12), t.kislev(12, 0, 13, "father"), t.kislev(12, -1, 8);
            },
            12, chiuv() + " - father" + turn(), queues("BIRTHDAY_SHORT") + ", 09/12/2024", {}},
        {"events after: a birthday on the Monday after comes again only",
            [](QueueSuggestionTest& t) {
                t.input.options.MaxFutureEventsWeeks = 1;
                t.member(13), t.kislev(13, -1, 15);
            },
            13, QString(), queues("BIRTHDAY_SHORT") + ", 16/12/2024", {}},
        {"events before: the Monday after belongs to the Shabbat, the Sunday before does not",
            [](QueueSuggestionTest& t) {
                t.input.options.EventsPrecedeShabbat = false;
                t.input.options.MaxFutureEventsWeeks = 0;
                // 15 Kislev is Monday 16 December and 7 Kislev is Sunday 8 December, one on each
                // edge. No weeks of coming events are allowed, so the anniversary left outside is
                // not mentioned at all.
                t.member(14), t.kislev(14, -1, 15), t.kislev(14, -2, 7);
                t.run("update members set married=1 where id=14");
            },
            14, birthday + turn(), QString(), {}},
        {"obligations on both Shabbatot: the one before counts for this one",
            [](QueueSuggestionTest& t) {
                t.input.options.ConsiderChiuvsBothShabbats = true;
                t.input.options.MaxFutureEventsWeeks = 0;
                // 6 Kislev is 7 December, the Shabbat before, a day earlier than the ordinary
                // window opens.
                t.member(15), t.kislev(15, 0, 6);
            },
            15, chiuv() + turn(), QString(), {}},
        {"obligations on both Shabbatot: one on this Shabbat also comes again",
            [](QueueSuggestionTest& t) {
                t.input.options.ConsiderChiuvsBothShabbats = true;
                t.input.options.MaxFutureEventsWeeks = 0;
                t.member(16), t.kislev(16, 0, 13);
            },
            16, chiuv() + turn(), chiuv() + ", 14/12/2024", {}},
        {"W = 0: only the further rows within the Shabbat's days come again",
            [](QueueSuggestionTest& t) {
                t.input.options.MaxFutureEventsWeeks = 0;
                // The birthday (9 December) gives the reason and the anniversary (11 December)
                // comes again. The obligation on 21 December lies past the Shabbat's days, so it
                // appears in neither text.
                t.member(17, 0, "married=1"), t.kislev(17, -1, 8), t.kislev(17, -2, 10), t.kislev(17, 0, 20);
            },
            17, birthday + turn(), queues("ANNIVERSARY_SHORT") + ", 11/12/2024", {}},
        {"a birthday on the stored mitzva date",
            [](QueueSuggestionTest& t) { t.member(18, 0, "mitzva='2024-12-09'"), t.kislev(18, -1, 8); }, 18,
            marked(queues("MITZVA")) + turn(), QString(), {}},
        {"a wish for the queue with its comment, and a reading wish",
            [](QueueSuggestionTest& t) {
                t.member(19), t.kislev(19, 2, 10, "aufruf of his son");
                t.member(20),
                    t.run(QStringLiteral("insert into member_prefs (member_id, pref, hebmonth, hebday) "
                                         "values(20, %1, 0, 0)")
                              .arg(-100 - ParashaCodeOfHebrewDate(kShabbat, 0)));
            },
            19, marked(Translate("MemberPrefs", "PREF")) + " - aufruf of his son" + turn(), QString(), {19, 20}},
        {"the reading wish",
            [](QueueSuggestionTest& t) {
                // A reading wish carries no date, only a pref of -100 minus the reading's code: a
                // code of 7 would be stored as -107. The code is computed from kShabbat, so it
                // always matches the reading asked for.
                t.member(20),
                    t.run(QStringLiteral("insert into member_prefs (member_id, pref, hebmonth, hebday) "
                                         "values(20, %1, 0, 0)")
                              .arg(-100 - ParashaCodeOfHebrewDate(kShabbat, 0)));
            },
            20, marked(Translate("MemberPrefs", "PREF")) + ": " + reading() + turn(), QString(), {}},
        {"a woman's birthday is ignored by default",
            [](QueueSuggestionTest& t) { t.member(21, 0, "sex=1"), t.kislev(21, -1, 8); }, 21, QString(), QString(),
            {}},
    };
    for (const auto& c : cases) {
        // Cases share one database, so members, queue links, personal dates and turns are all
        // cleared; a row left behind could take a place or change the order in the next case.
        run("delete from members where id>0");
        run("delete from members_queue_type");
        run("delete from member_prefs");
        run("delete from queue_positions");
        // Has to come before setUp, which changes options for its own case only.
        input.options = QueueSettings();
        c.setUp(*this);
        const auto list = suggest();
        const QueueCandidate* found = find(list, c.id);
        // Stops the whole test, later cases included, because the lines below read through the
        // pointer.
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->reason, c.reason) << c.name;
        EXPECT_EQ(found->soonAgain, c.soonAgain) << c.name;
        if (!c.order.isEmpty()) {
            EXPECT_EQ(ids(list), c.order) << c.name;
        }
    }
}

TEST_F(QueueSuggestionTest, OnlyPayingMembersAreSuggestedForATurnOrAnEvent)
{
    input.options.ShowOnlyPayingMembers = true;
    member(31), kislev(31, -1, 8);
    // Has the same birthday as 31 but no fee, so an event alone does not bring in a member who
    // doesn't pay.
    member(32), kislev(32, -1, 8);
    member(33);
    run("insert into fees_members (fee_id, member_id) values(1, 31)");
    EXPECT_EQ(ids(suggest()), QList<qint64>({31}));
}

TEST_F(QueueSuggestionTest, OneMemberChildAndAdultsFillThePlaces)
{
    input.options.MaxMemberChildren = 1;
    input.options.CountIsraelis = 3;
    // None of the three children was ever honoured, so by turn alone they would fill all three
    // places. The limit admits 41, and the adults with the oldest dates, 44 (April) and 45 (May),
    // take the other two.
    for (int id : {41, 42, 43})
        member(id, 0, "is_child_status=1");
    for (int id : {44, 45, 46})
        member(id), lastHonour(id, QStringLiteral("2024-0%1-01").arg(id - 40).toLatin1().constData());
    EXPECT_EQ(ids(suggest()), QList<qint64>({41, 44, 45}));
}

TEST_F(QueueSuggestionTest, TheReadingPassFindsTheBarMitzvaBoyAndTheReadingsOfBirth)
{
    const int vayishlach = ParashaCodeOfHebrewDate(kShabbat, 0);
    // 12.9 years of 365 days before the Sunday that opens the events of the week.
    const QDate born = QDate(2024, 12, 8).addDays(-qint64(12.9 * 365));
    member(51, 0, QStringLiteral("birth='%1', parasha_id=%2").arg(born.toString(Qt::ISODate)).arg(vayishlach));
    member(52, 0, QStringLiteral("birth='1980-01-01', parasha_id=%1").arg(vayishlach));
    // A year older than 51, so past the bar mitzva age; the same reading then counts as a birthday
    // below.
    member(53, 0,
        QStringLiteral("birth='%1', parasha_id=%2").arg(born.addYears(-1).toString(Qt::ISODate)).arg(vayishlach));
    lastHonour(51, "2024-01-01"), lastHonour(52, "2024-01-01"), lastHonour(53, "2024-01-01");
    member(54); // never honoured: the regular turn's first
    // With a single place, 51 gets it ahead of 54, which shows that the reading pass runs before
    // the regular turn. The place is then used up, so his reason has no turn added.
    input.options.CountIsraelis = 1;

    auto list = suggest();
    ASSERT_EQ(ids(list), QList<qint64>({51}));
    EXPECT_EQ(list[0].reason, queues("MITZVA") + " (" + reading() + ")");
    EXPECT_TRUE(list[0].mitzva);
    EXPECT_TRUE(list[0].reading);

    input.options.UseParashaForBirthday = true;
    // Room for all four, so the regular turn now reaches those the reading pass found and adds
    // itself to their reasons.
    input.options.CountIsraelis = 8;
    list = suggest();
    // All three are in the regular turn too.
    EXPECT_EQ(find(list, 51)->reason, queues("MITZVA") + " (" + reading() + ")" + turn());
    EXPECT_EQ(find(list, 52)->reason, queues("BIRTHDAY") + " (" + reading() + ")" + turn());
    EXPECT_EQ(find(list, 53)->reason, queues("BIRTHDAY") + " (" + reading() + ")" + turn());
    EXPECT_EQ(find(list, 54)->reason, QString());
}

TEST_F(QueueSuggestionTest, CountsThisHebrewYearAndInTwelveMonthsWithBoundUserKinds)
{
    member(61);
    run("insert into aliot_types (id, name) values(1, 'bound'), (2, 'unbound')");
    // Honours store a user kind as its id plus 12: 'bound' (1) is type 13 and 'unbound' (2) is
    // type 14. Only 13 is tied to the queue, so only its honours count.
    run("insert into aliot_types_to_queue_type (aliot_types_id, queue_type_id) values(13, 1)");
    const struct {
        const char* date;
        // The Hebrew year 5785 runs from 3 October 2024 to 22 September 2025, so the two dates on
        // its edges and the bound kind make 3. The twelve months start on 11 December 2023 and
        // have no upper end: both 2025 dates count, and only 10 December 2023 and the unbound kind
        // drop out, leaving 6.
        int type;
    } honours[] = {{"2024-10-03", 0}, {"2025-09-22", 5}, {"2025-09-23", 0}, {"2024-10-02", 0}, {"2023-12-11", 11},
        {"2023-12-10", 0}, {"2024-11-01", 13}, {"2024-11-02", 14}};
    for (const auto& h : honours)
        run(QStringLiteral("insert into aliot (member_id, type, date) values(61, %1, '%2')").arg(h.type).arg(h.date));
    // Member 62 has an honour but no place in the queue, so he must add neither a row nor a count.
    run("insert into aliot (member_id, type, date) values(62, 0, '2024-11-01')");
    const auto list = suggest();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].timesThisYear, 3);
    EXPECT_EQ(list[0].times12Months, 6);
}

TEST_F(QueueSuggestionTest, AUsedUpQuotaSkipsItsRowAndTheRestOfTheDayStillCounts)
{
    input.options.CountCohens = 1;
    member(71, 2), kislev(71, -1, 8);
    // 71 was never honoured and takes the only Cohen place; 72, with a birthday on the same day,
    // is passed over.
    member(72, 2), kislev(72, -1, 8), lastHonour(72, "2024-01-01");
    // A Levi has a quota of his own, so he is still found after the Cohens' place has gone.
    member(73, 1), kislev(73, 0, 13, "yahrzeit");
    const auto list = suggest();
    EXPECT_EQ(ids(list), QList<qint64>({71, 73}));
    EXPECT_EQ(list[1].reason, chiuv() + " - yahrzeit" + turn());
}

} // namespace
