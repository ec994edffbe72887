/*
 * Suggests members of one queue type for the honours of a given date. Run reads the regular turns,
 * then the dated personal rows and the weekly-reading rows, parting these into the ones of the
 * Shabbat (a_ and c_) and the ones still to come (b_ and d_). Candidates are listed with personal
 * rows first, then readings, then regular turns; a member's duplicates are folded into his first
 * entry, the quotas are applied again, and coming events and honour counts are added for those who
 * remain. The steps depend on this order, as they work on the same candidates_.
 */
#include "aliyot/QueueSuggestion.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/Holidays.h"
#include "calendar/WeeklyReadings.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "members/PersonalDates.h"
#include "platform/FormatC.h"
#include "ui/ListHelpers.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <unordered_set>

namespace {

constexpr int kSunday = 0;
constexpr int kFriday = 5;
constexpr int kShabbatDayOfWeek = 6;

// Day numbers divided by seven leave 0 on a Sunday, which the weekday constants above rely on.
int weekday(HebrewDate date) { return HebrewDayNumber(date) % 7; }

QString text(const char* section, const char* key)
{
    return Translate(QString::fromLatin1(section), QString::fromLatin1(key));
}

QString marked(const QString& reason) { return kQueueReasonMark + reason; }

QString readingName(int code, bool english, int place)
{
    const char16_t* name = ParashaName(code, english, place);
    return name ? QString::fromUtf16(name) : QString();
}

// One row of the working tables: a dated personal row, a row of the reading
// and bar/bat mitzva pass, or a regular turn.
struct Row {
    qint64 memberId = 0;
    int status = 0;
    bool child = false;
    QString lastName, firstName, middleName, fatherName, partnerName, partnerFatherName;
    QString lastDate;
    // Comes from the selected_ columns in the reading pass and is set by rowsOn for dated rows.
    // Regular turns have no such columns, and AddRegularCandidates clears the date they get.
    HebrewDate day;
    // Dated rows.
    qint64 pref = 0;
    int hebmonth = 0;
    QString comment;
    QString mitzvaDate;
    // Reading-pass rows.
    bool isMitzva = false;
    bool isParasha = false;
    // -1 means no reading, because 0 can be a real code.
    int parashaId = -1;
};
// A table that may not exist yet: the merge treats "none" apart from "empty".
using RowTable = std::optional<std::vector<Row>>;

// Reads the results of three different queries into one row type. A column that a query lacks
// reads as empty text, so its number becomes 0 and its flag false. The member's id is "id" in the
// regular query and "member_id" in the other two, hence the parameter.
std::vector<Row> readRows(const SQLite::Table& table, const char* idColumn)
{
    enum Column {
        Id,
        Status,
        Child,
        Last,
        First,
        Middle,
        Father1,
        Father2,
        Partner1,
        Partner2,
        PartnerFather1,
        PartnerFather2,
        LastDate,
        Year,
        Month,
        Day,
        Pref,
        HebMonth,
        Comment,
        Mitzva,
        IsMitzva,
        IsParasha,
        Reading,
        ColumnCount
    };
    // The names must stand in the order of the enum, since the position is the only link between
    // them. The first is null because idColumn takes its place.
    static const char* const names[ColumnCount] = {nullptr, "status", "is_child_status", "lname", "fname", "mname",
        "father_name1", "father_name2", "partner_name1", "partner_name2", "partner_father_name1",
        "partner_father_name2", "last_queue_position", "selected_year", "selected_month", "selected_day", "pref",
        "hebmonth", "comment", "mitzva", "is_mitzva", "is_parasha", "parasha_id"};
    // Columns are found once a table: a day of many rows stays cheap.
    int at[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c)
        at[c] = table.GetColumnIndex(QString::fromLatin1(c == Id ? idColumn : names[c]));
    std::vector<Row> rows;
    rows.reserve(std::size_t(table.GetRowCount()));
    // Stepping through the rows needs a table that can change, so a copy is walked and the
    // caller's stays as it was.
    SQLite::Table cursor = table;
    auto value = [&cursor, &at](Column c) { return at[c] < 0 ? QString() : cursor.Value(at[c]); };
    // The first column holds the name from the linked member's own record and the second the text
    // typed on this member; the linked one wins unless it is empty.
    auto either = [&value](Column first, Column second) {
        const QString shown = value(first);
        return shown.isEmpty() ? value(second) : shown;
    };
    for (bool more = cursor.ResetRow(); more; more = cursor.NextRow()) {
        Row r;
        r.memberId = value(Id).toLongLong();
        r.status = value(Status).toInt();
        r.child = value(Child).toInt() != 0;
        r.lastName = value(Last);
        r.firstName = value(First);
        r.middleName = value(Middle);
        r.fatherName = either(Father1, Father2);
        r.partnerName = either(Partner1, Partner2);
        r.partnerFatherName = either(PartnerFather1, PartnerFather2);
        r.lastDate = value(LastDate);
        r.day = HebrewDate(value(Day).toInt(), value(Month).toInt(), value(Year).toInt());
        r.pref = value(Pref).toLongLong();
        r.hebmonth = value(HebMonth).toInt();
        r.comment = value(Comment);
        r.mitzvaDate = value(Mitzva);
        r.isMitzva = value(IsMitzva).toInt() != 0;
        r.isParasha = value(IsParasha).toInt() != 0;
        const QString reading = value(Reading);
        r.parashaId = reading.isEmpty() ? -1 : reading.toInt();
        rows.push_back(std::move(r));
    }
    return rows;
}

// The reason texts, looked up once a run.
struct ReasonTexts {
    QString anniversary, birthday, mitzva, mevarchim;
    ReasonTexts(bool longForm)
    {
        auto queues = [longForm](const char* key) {
            // The short key is the long one with a suffix, as in BIRTHDAY and BIRTHDAY_SHORT. The
            // temporary byte array lives until the whole expression ends, so its data is still
            // valid inside text().
            return text("Queues", longForm ? key : (QByteArray(key) + "_SHORT").constData());
        };
        anniversary = queues("ANNIVERSARY");
        birthday = queues("BIRTHDAY");
        mitzva = queues("MITZVA");
        // This text gets its mark here, while the mitzva text stays bare: PreferenceReason adds
        // the mark to it and ReadingReason shows it without one.
        mevarchim = marked(queues("MEVARCHIM"));
    }
};

// Quotas consumed while the candidates of the day are taken.
struct Quotas {
    // Chooses which counts apply: the three status counts when true, the single members count when
    // false. The child limit applies in both cases.
    bool perStatus = false;
    int cohens = 0;
    int levis = 0;
    int israelis = 0;
    int members = 0;
    int children = -1; // -1: no limit
};

// One object serves one run. It keeps a reference to the input, which must outlive it, and Run
// moves the result out, so a second call would not start from a clean state.
class Suggestion {
public:
    Suggestion(SQLite::Database* db, const QueueSuggestionInput& input)
        : db_(db), in_(input), o_(input.options), long_(true), short_(false),
          wish_(marked(text("MemberPrefs", "PREF"))), obligation_(marked(text("MemberPrefs", "PREF_CHIUV")))
    {
        // Works on the object's own copy of the options. A setting of 80 weeks becomes 52 and a
        // negative one 0, which bounds the days that the loops below walk through.
        o_.MaxFutureEventsWeeks = std::clamp(o_.MaxFutureEventsWeeks, 0, 52);
        // One positive status count is enough to switch to quotas by status, and
        // CountPayingMembers is then left out of account.
        perStatus_ = o_.CountCohens > 0 || o_.CountLevis > 0 || o_.CountIsraelis > 0;
        if (o_.ShowOnlyPayingMembers)
            payingFilter_ = QStringLiteral(" AND members.id in (SELECT member_id FROM fees_members) ");
    }

    // Personal and reading rows draw on one shared set of quotas. Each group of regular turns
    // starts again from its full count and shares just the child limit, because some of its
    // members may already be listed and will be merged away.
    std::vector<QueueCandidate> Run()
    {
        RunRegularQueries();
        CollectEventRows();
        Quotas quotas {
            perStatus_, o_.CountCohens, o_.CountLevis, o_.CountIsraelis, o_.CountPayingMembers, o_.MaxMemberChildren};
        if (a_)
            AddPreferenceCandidates(*a_, &quotas, true, candidates_);
        if (c_)
            AddReadingCandidates(*c_, &quotas, true, candidates_);
        for (const auto& [table, quota] : {std::pair {&r2_, o_.CountCohens}, std::pair {&r1_, o_.CountLevis},
                 std::pair {&r0_, o_.CountIsraelis}, std::pair {&rm_, o_.CountPayingMembers}})
            if (*table)
                AddRegularCandidates(**table, quota, quotas.children);
        // Merging has to come before the final quotas. With three cohens wanted, an anniversary of
        // A and regular turns of A, B and C merge to exactly three; if the turns are B, C and D
        // instead, four remain and D is cut.
        MergeDuplicateCandidates();
        KeepFinalQuotas();
        AddSoonAgainTexts();
        AddCounts();
        return std::move(candidates_);
    }

private:
    // ---- the regular turn ----

    QString regularQuery(const char* statusCondition, int limit) const
    {
        // A member with no position has a NULL date, which SQLite sorts first, so he is the next
        // in turn; random() decides between equal dates. The condition on tblQueueType in the
        // WHERE clause admits only members of this queue, although the join is a LEFT one. A
        // status condition passed in must end with its own AND.
        return FormatC(
            "SELECT members.id,members.lname,members.fname,members.mname,members_f.fname AS "
            "father_name1,members.father_name AS father_name2,  members_p.fname AS partner_name1,members.partner_name "
            "AS partner_name2,  members_p.father_name AS partner_father_name1,members.partner_father_name AS "
            "partner_father_name2,  tblQueuePos.last_date AS last_queue_position, members.status, "
            "members.is_child_status FROM members  LEFT JOIN members members_f ON members_f.id = members.father_id  "
            "LEFT JOIN members members_p ON members_p.id = members.partner_id  LEFT JOIN members_queue_type "
            "tblQueueType ON tblQueueType.member_id = members.id  LEFT JOIN queue_positions tblQueuePos ON "
            "tblQueuePos.member_id = members.id AND tblQueuePos.queue_type_id = %I64d  WHERE members.id>0 AND "
            "members.deleted=0 AND members.dead=0 AND %stblQueueType.queue_type_id=%I64d %s ORDER BY "
            "last_queue_position ASC, random() LIMIT %d",
            in_.queueTypeId, statusCondition, in_.queueTypeId, payingFilter_.toUtf8().constData(), limit);
    }

    RowTable regularRows(const char* statusCondition, int limit)
    {
        return readRows(db_->QueryTable(regularQuery(statusCondition, limit)), "id");
    }

    void RunRegularQueries()
    {
        // Children beyond the limit are skipped after the query, so the query must fetch spare
        // rows. With 3 places and 5 children on record it asks for 8, which leaves 3 even if all 5
        // are passed over. Without a child limit nobody is skipped and no spare rows are needed.
        int childCount = 0;
        if (o_.MaxMemberChildren != -1) {
            std::optional<QString> value;
            db_->QueryScalar(QStringLiteral("SELECT COUNT(id) FROM members WHERE is_child_status = 1"), value);
            childCount = value ? value->toInt() : 0;
        }
        // Tables for statuses with a count of zero are never created, and Run passes over them.
        if (perStatus_) {
            if (o_.CountCohens > 0)
                r2_ = regularRows("members.status=2 AND ", o_.CountCohens + childCount);
            if (o_.CountLevis > 0)
                r1_ = regularRows("members.status=1 AND ", o_.CountLevis + childCount);
            if (o_.CountIsraelis > 0)
                r0_ = regularRows("members.status=0 AND ", o_.CountIsraelis + childCount);
        } else {
            rm_ = regularRows("", o_.CountPayingMembers + childCount);
        }
    }

    // ---- the dated rows ----

    struct Kinds {
        bool obligations = false;
        bool anniversaries = false;
        bool birthdays = false;
        // Asks for the reading pass even when birthdays are ignored, so that members at the age of
        // bar or bat mitzva are still found.
        bool readingPass = false;
        bool preferences = false;
    };

    // Collects in two rounds, as obligations have their own settings for which days belong to the
    // Shabbat. Both rounds fill the same a_ and b_, so an obligation can displace an event taken
    // in the first round.
    void CollectEventRows()
    {
        const HebrewDate s = in_.date;
        if (!(o_.IgnoreEvents && o_.IgnoreBirthDates && o_.IgnorePrefs)) {
            HebrewDate start = s;
            HebrewDate end = s;
            // For a Shabbat the window is the Sunday before it up to the Shabbat itself, or the
            // Shabbat up to the Friday after: seven days either way. A date on another weekday
            // gets a shorter window.
            if (o_.EventsPrecedeShabbat)
                while (weekday(start) != kSunday)
                    start = PrevHebrewDay(start);
            else
                while (weekday(end) != kFriday)
                    end = NextHebrewDay(end);
            // The coming days begin right after the window, so no day is counted in both.
            CollectDatedRows(
                start, end, NextHebrewDay(end), {false, !o_.IgnoreEvents, !o_.IgnoreBirthDates, true, !o_.IgnorePrefs});
        }
        if (!o_.IgnoreChiuvs) {
            HebrewDate start = s;
            HebrewDate end = s;
            const bool both = o_.ConsiderChiuvsBothShabbats;
            if (o_.ChiuvsPrecedeShabbat) {
                while (weekday(start) != kSunday)
                    start = PrevHebrewDay(start);
                // One more day back reaches the previous Shabbat, which makes the window eight
                // days from Shabbat to Shabbat.
                if (both)
                    start = PrevHebrewDay(start);
            } else {
                while (weekday(end) != kFriday)
                    end = NextHebrewDay(end);
                if (both)
                    end = NextHebrewDay(end);
            }
            // With both Shabbatot the last day of the window also counts as a coming day, so its
            // obligations are told again among the coming events.
            CollectDatedRows(start, end, both ? end : NextHebrewDay(end), {true, false, false, false, false});
        }
    }

    // The kinds only sort out the rows of the day that the date filter seeks;
    // written "+pref" they never lead SQLite to read every row of a kind.
    QString kindCondition(Kinds kinds) const
    {
        // Joins one condition for each kind asked for. With no kind set the result would be an
        // empty pair of brackets, which is not valid SQL; CollectDatedRows calls this only when at
        // least one is set.
        QStringList pieces;
        if (kinds.obligations)
            pieces << QStringLiteral("+pref = 0");
        if (kinds.anniversaries)
            pieces << (o_.IgnoreWomenEvents ? QStringLiteral("(+pref = -2 AND members.married=1 AND members.sex=0)")
                                            : QStringLiteral("(+pref = -2 AND members.married=1)"));
        // When birthdays go by the weekly reading, members who have a reading of their own are
        // left out here and found by CollectReadingRows; the rest still go by date.
        if (kinds.birthdays)
            pieces << QStringLiteral("(")
                    + (o_.UseParashaForBirthday ? QStringLiteral("(members.parasha_id IS NULL and +pref = -1)")
                                                : QStringLiteral("(+pref = -1)"))
                    + (o_.IgnoreWomenEvents ? QStringLiteral("AND members.sex=0") : QString()) + QStringLiteral(")");
        if (kinds.preferences)
            pieces << FormatC("(+pref = %I64d OR +pref <= -100)", PersonalDates::QueuePreference(in_.queueTypeId));
        return QStringLiteral("(") + pieces.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    }

    MemberPrefsOfDays daysOfRows() const
    {
        MemberPrefsFilterOptions filter;
        filter.memorialsInAdarI = in_.memorialsInAdarI;
        filter.withMevarchim = true;
        filter.forSuggestion = true;
        return MemberPrefsOfDays(filter, in_.place);
    }

    // The personal rows of every day from first to last, in the order the
    // merge takes a day's rows: by kind, rows of every Shabbat Mevarchim
    // first, then the last honour in the queue (none first), then at random.
    QString datedQuery(const MemberPrefsOfDays& days, HebrewDate first, HebrewDate last, const QString& kinds) const
    {
        // The key columns must remain the last of the SELECT list, because addKeys finds them by
        // counting back from the end.
        return FormatC("SELECT member_prefs.*,  "
                       "members.lname,members.fname,members.mname, members_f.fname AS father_name1, "
                       "members.father_name AS father_name2,  members.status, members.is_child_status,  "
                       "members_p.fname AS partner_name1,members.partner_name AS partner_name2,  "
                       "members_p.father_name AS partner_father_name1,members.partner_father_name AS "
                       "partner_father_name2,  tblQueuePos.last_date AS last_queue_position, members.mitzva, %s FROM "
                       "member_prefs  LEFT JOIN members ON member_prefs.member_id = members.id  LEFT JOIN members "
                       "members_f ON members_f.id = members.father_id  LEFT JOIN members members_p ON members_p.id = "
                       "members.partner_id  LEFT JOIN members_queue_type tblQueueType ON tblQueueType.member_id = "
                       "members.id  LEFT JOIN queue_positions tblQueuePos ON tblQueuePos.member_id = members.id AND "
                       "tblQueuePos.queue_type_id = %I64d  WHERE  tblQueueType.queue_type_id=%I64d  AND "
                       "members.deleted=0 AND members.dead=0 ",
                   MemberPrefsOfDays::KeyColumns().toUtf8().constData(), in_.queueTypeId, in_.queueTypeId)
            + QStringLiteral(" AND %1 ").arg(days.RangeCondition(first, last)) + payingFilter_
            + QStringLiteral(" AND %1 ").arg(kinds)
            + FormatC(" ORDER BY pref DESC, (member_prefs.hebmonth=%d) DESC, last_queue_position ASC, random()",
                PersonalDates::MevarchimMonth);
    }

    // Reads the whole span, window and coming weeks together, with one query and then hands out
    // its rows day by day. Days up to end are merged into a_, and days from firstComing on are
    // added to b_; a day can be both.
    void CollectDatedRows(HebrewDate start, HebrewDate end, HebrewDate firstComing, Kinds kinds)
    {
        const int weeks = o_.MaxFutureEventsWeeks;
        // With 4 weeks the span reaches 28 days past the window; with 0 it ends with the window.
        const HebrewDate last = AddHebrewDays(end, 7 * weeks);
        if (kinds.obligations || kinds.anniversaries || kinds.birthdays || kinds.preferences) {
            MemberPrefsOfDays days = daysOfRows();
            const SQLite::Table table = db_->QueryTable(datedQuery(days, start, last, kindCondition(kinds)));
            const std::vector<Row> rows = readRows(table, "member_id");
            addKeys(days, table);
            for (HebrewDate d = start; d <= last; d = NextHebrewDay(d)) {
                const std::vector<Row> t = rowsOn(days, rows, d);
                const bool coming = d >= firstComing;
                if (d <= end)
                    MergeDatedRows(a_, t, b_, coming);
                // Passing b_ as both tables makes the merge simply append, so coming rows are kept
                // even when a member has several.
                if (coming)
                    MergeDatedRows(b_, t, b_, false);
                if (d == last)
                    break;
            }
        }
        // Runs apart from the dated rows, since readings are matched through the member's record
        // and not through member_prefs.
        if (kinds.birthdays || kinds.readingPass)
            CollectReadingRows(start, end, kinds);
    }

    static void addKeys(MemberPrefsOfDays& days, const SQLite::Table& table)
    {
        // Must equal the number of columns that KeyColumns() puts into the query.
        constexpr int keyColumns = 6;
        const int columns = table.GetColumnCount();
        SQLite::Table cursor = table;
        int index = 0;
        for (bool more = cursor.ResetRow(); more; more = cursor.NextRow()) {
            QStringList keys;
            for (int c = columns - keyColumns; c < columns; ++c)
                keys << cursor.Value(c);
            // The index is the row's place in the result. It also fits the vector from readRows,
            // as both walk the same table from its first row.
            days.Add(keys, index++);
        }
    }

    // A day's rows in the order of the whole query, which is the order of
    // the day's own rows.
    static std::vector<Row> rowsOn(const MemberPrefsOfDays& days, const std::vector<Row>& rows, HebrewDate d)
    {
        std::vector<int> indexes = days.RowsOn(d);
        std::sort(indexes.begin(), indexes.end());
        std::vector<Row> t;
        t.reserve(indexes.size());
        for (int index : indexes) {
            t.push_back(rows[std::size_t(index)]);
            // The row is copied for each day it falls on, so that every copy can carry its own
            // day.
            t.back().day = d;
        }
        return t;
    }

    // Keeps one row a member for the days of the Shabbat in the primary table
    // (an obligation wins over any other kind, else the earlier day) and
    // moves the member's further rows to the secondary one.
    static void MergeDatedRows(RowTable& primary, const std::vector<Row>& t, RowTable& secondary, bool comingDay)
    {
        // The first day's rows are taken as they are, even several of one member; the comparison
        // by member starts with the next call.
        if (!primary) {
            primary = t;
            return;
        }
        // Merged into itself every row stays, one displacing another only
        // changes the order; and the coming days' rows are sorted before use.
        if (&primary == &secondary) {
            primary->insert(primary->end(), t.begin(), t.end());
            return;
        }
        for (const Row& r : t) {
            std::vector<Row>& p = *primary;
            const auto found
                = std::find_if(p.begin(), p.end(), [&r](const Row& k) { return k.memberId == r.memberId; });
            if (found == p.end()) {
                p.push_back(r);
                continue;
            }
            const std::size_t k = std::size_t(found - p.begin());
            // An earlier day displaces, and so does a row of another kind whose pref is 0 or 1. A
            // birthday (-1) kept for Monday gives way to an obligation (0) on Thursday, but an
            // obligation on Monday stays before another one on Thursday, since their kinds are
            // equal.
            const bool displaces = r.day < p[k].day || (r.pref != p[k].pref && (r.pref == 0 || r.pref == 1));
            if (displaces) {
                // Copied before the insert, which shifts the elements and may move the whole
                // vector.
                const Row displaced = p[k];
                p.insert(p.begin() + std::ptrdiff_t(k), r);
                // If no secondary table exists yet, the displaced row stays in the primary, just
                // behind the one that took its place.
                if (secondary) {
                    secondary->push_back(displaced); // may be the primary itself: the row moves to its end
                    // The insert pushed the old row one place on, hence the + 1.
                    primary->erase(primary->begin() + std::ptrdiff_t(k) + 1);
                }
            } else if (!comingDay) {
                // On a coming day the caller appends all the day's rows to the secondary table
                // itself, so adding this one here would store it twice.
                if (!secondary)
                    secondary.emplace();
                secondary->push_back(r);
            }
        }
    }

    // Members whose own weekly reading is read on the Shabbat (as a birthday,
    // or at the age of bar/bat mitzva), on that day and on the coming ones.
    void CollectReadingRows(HebrewDate start, HebrewDate end, Kinds kinds)
    {
        // x is the day whose reading is looked up and y the day on which ages are measured. When
        // events precede the Shabbat, y starts at the beginning of the window; otherwise both
        // start on the same day.
        HebrewDate x = o_.EventsPrecedeShabbat ? end : start;
        HebrewDate y = start;
        const HebrewDate last = AddHebrewDays(x, 7 * o_.MaxFutureEventsWeeks);
        RowTable* target = &c_;
        // Without this, only members at the age of bar or bat mitzva are taken.
        const bool everyReading = kinds.birthdays && o_.UseParashaForBirthday;
        while (x <= last) {
            const int code = ParashaCodeOfHebrewDate(x, in_.place, true);
            if (code >= 0) {
                const std::vector<Row> rows
                    = readRows(db_->QueryTable(readingQuery(x, y, code, everyReading)), "member_id");
                if (!*target)
                    *target = rows;
                else
                    (*target)->insert((*target)->end(), rows.begin(), rows.end());
            }
            // Only the first day may fill c_. This is outside the condition, so if that day has no
            // weekly reading c_ stays unset and later readings still go to d_.
            target = &d_;
            // Moves on to the next Shabbat or holiday, at most a week away. With a holiday on a
            // Tuesday it stops after three days and reaches the Shabbat four days later. Both
            // dates move together, which keeps the distance between them.
            for (int step = 0; step < 7; ++step) {
                x = NextHebrewDay(x);
                y = NextHebrewDay(y);
                if (weekday(x) == kShabbatDayOfWeek || IsYomTov(x, in_.place))
                    break;
            }
        }
    }

    QString readingQuery(HebrewDate x, HebrewDate y, int code, bool everyReading) const
    {
        // A member matches if his reading is any code of the group to which the day's code
        // belongs.
        QStringList codes;
        for (int c : ParashaCodeGroup(code, in_.place))
            codes << QString::number(c);
        const QString readingCondition = QStringLiteral("members.parasha_id IN (") + codes.join(u',') + u')';
        const CivilDate age = HebrewToCivil(y);
        // Ages are days divided by 365: between 11.8 and 12.2 where sex is 1, and between 12.8 and
        // 13.2 otherwise. At 4400 days the age is about 12.05, which fits the first range but not
        // the second. A missing birth date makes the comparison NULL and so matches nobody. The
        // padded date is the form that julianday() reads.
        const QString mitzvaCondition = FormatC(
            "(((julianday('%0.4d-%0.2d-%0.2d') - julianday(members.birth)) / 365) > (case when members.sex=1 then "
            "11.8 else 12.8 end) AND ((julianday('%0.4d-%0.2d-%0.2d') - julianday(members.birth)) / 365) < (case "
            "when members.sex=1 then 12.2 else 13.2 end))",
            int(age.year), int(age.month), int(age.day), int(age.year), int(age.month), int(age.day));
        // The day x is written into every row as the selected_ columns, from which readRows builds
        // the row's date.
        QString sql = FormatC(
            "SELECT members.id AS member_id, members.lname, members.fname, members.mname, members_f.fname AS "
            "father_name1, members.father_name AS father_name2,  members_p.fname AS "
            "partner_name1,members.partner_name AS partner_name2,  members_p.father_name AS "
            "partner_father_name1,members.partner_father_name AS partner_father_name2,  members.parasha_id, "
            "members.status, members.sex, members.is_child_status, tblQueuePos.last_date AS last_queue_position,  (%s) "
            "AS is_mitzva,  (%s) AS is_parasha,  %d AS selected_year, %d AS selected_month, %d AS selected_day  FROM "
            "members  LEFT JOIN members members_f ON members_f.id = members.father_id  LEFT JOIN members members_p ON "
            "members_p.id = members.partner_id  LEFT JOIN members_queue_type tblQueueType ON tblQueueType.member_id = "
            "members.id  LEFT JOIN queue_positions tblQueuePos ON tblQueuePos.member_id = members.id AND "
            "tblQueuePos.queue_type_id = %I64d  WHERE ",
            mitzvaCondition.toUtf8().constData(), readingCondition.toUtf8().constData(), int(x.year), int(x.month),
            int(x.day), in_.queueTypeId);
        sql += QStringLiteral(" members.id>0 AND members.deleted=0 AND members.dead=0 ");
        if (o_.IgnoreWomenEvents)
            sql += QStringLiteral(" AND members.sex=0 ");
        sql += FormatC(" AND tblQueueType.queue_type_id=%I64d ", in_.queueTypeId);
        // The same condition also feeds the is_parasha column, so that flag is set on every row
        // this query returns.
        sql += QStringLiteral(" AND ") + readingCondition + payingFilter_;
        // SQLite lets a WHERE clause use the name of a result column, so the long age condition
        // need not be repeated.
        if (!everyReading)
            sql += QStringLiteral(" AND is_mitzva ");
        return sql;
    }

    // ---- candidates ----

    // Whether the row may become a candidate; takes its share of the quotas.
    static bool TakeQuota(const Row& r, Quotas* q)
    {
        // Coming events are listed without quotas and pass a null pointer.
        if (!q)
            return true;
        if (q->perStatus) {
            // With quotas by status a negative status gets no place. A status above 2 has no quota
            // of its own and is held back only by the child limit.
            if (r.status < 0)
                return false;
            int* quota = r.status == 2 ? &q->cohens
                : r.status == 1        ? &q->levis
                : r.status == 0        ? &q->israelis
                                       : nullptr;
            if (quota) {
                // A used-up quota skips the row only: a later row of
                // another status still gets its place.
                if (*quota < 1)
                    return false;
                --*quota;
            }
        } else {
            if (q->members < 1)
                return false;
            --q->members;
        }
        if (q->children != -1 && r.child) {
            if (q->children <= 0)
                return false;
            --q->children;
        }
        return true;
    }

    static QueueCandidate CandidateOf(const Row& r)
    {
        QueueCandidate c;
        c.status = r.status;
        c.memberId = r.memberId;
        c.firstName = r.firstName;
        c.middleName = r.middleName;
        c.lastName = r.lastName;
        c.fatherName = r.fatherName;
        c.partnerName = r.partnerName;
        c.partnerFatherName = r.partnerFatherName;
        c.lastDate = r.lastDate;
        c.eventDate = r.day;
        return c;
    }

    // Tests the kinds in a fixed order and the first that fits gives the text. A row that fits
    // none gets an empty reason, or just its comment in the long form.
    QString PreferenceReason(const Row& r, bool longTexts) const
    {
        const ReasonTexts& texts = longTexts ? long_ : short_;
        if (r.pref == PersonalDates::WeddingAnniversary)
            return texts.anniversary;
        if (r.pref == PersonalDates::Birthday) {
            // A birthday that falls on the civil date stored as the member's mitzva is shown as
            // the mitzva instead.
            if (!r.mitzvaDate.isEmpty() && HebrewToCivil(r.day) == ParseDashDate(r.mitzvaDate))
                return marked(texts.mitzva);
            return texts.birthday;
        }
        QString reason;
        // Reading wishes count downwards from ReadingPreference(0): a pref 5 below it stands for
        // reading code 5.
        if (r.pref <= PersonalDates::ReadingPreference(0))
            reason = wish_ + QStringLiteral(": ")
                + readingName(int(PersonalDates::ReadingPreference(0) - r.pref), in_.english, in_.place);
        else if (r.hebmonth == PersonalDates::MevarchimMonth)
            reason = texts.mevarchim;
        else if (r.pref == PersonalDates::Obligation)
            reason = obligation_;
        else if (r.pref == PersonalDates::QueuePreference(in_.queueTypeId))
            reason = wish_;
        // Comments appear in long texts only. Anniversaries and birthdays have returned above, so
        // theirs are not shown.
        if (longTexts && !r.comment.isEmpty())
            reason = reason.isEmpty() ? r.comment : reason + QStringLiteral(" - ") + r.comment;
        return reason;
    }

    QString ReadingReason(const Row& r, bool longTexts) const
    {
        const ReasonTexts& texts = longTexts ? long_ : short_;
        // Rows in this pass all match the reading, so one that is not at mitzva age is a birthday
        // by reading. When both hold, the mitzva text wins.
        return (r.isMitzva ? texts.mitzva : texts.birthday)
            + QStringLiteral(" (%1)").arg(readingName(r.parashaId, in_.english, in_.place));
    }

    // One candidate a row that the quotas let through (none given: every row).
    void AddCandidates(const std::vector<Row>& rows, bool readingPass, Quotas* quotas, bool longTexts,
        std::vector<QueueCandidate>& list) const
    {
        for (const Row& r : rows) {
            if (!TakeQuota(r, quotas))
                continue;
            QueueCandidate c = CandidateOf(r);
            c.reason = readingPass ? ReadingReason(r, longTexts) : PreferenceReason(r, longTexts);
            // These two flags tell AddSoonAgainTexts that the text already names its reading and
            // needs no date.
            c.mitzva = readingPass && r.isMitzva;
            c.reading = readingPass && r.isParasha;
            list.push_back(std::move(c));
        }
    }
    void AddPreferenceCandidates(
        const std::vector<Row>& rows, Quotas* quotas, bool longTexts, std::vector<QueueCandidate>& list) const
    {
        AddCandidates(rows, false, quotas, longTexts, list);
    }
    void AddReadingCandidates(
        const std::vector<Row>& rows, Quotas* quotas, bool longTexts, std::vector<QueueCandidate>& list) const
    {
        AddCandidates(rows, true, quotas, longTexts, list);
    }

    // Takes rows in queue order until the quota is full. The child limit comes in by reference, so
    // children taken from earlier groups and from the event rows count against it here.
    void AddRegularCandidates(const std::vector<Row>& rows, int quota, int& children)
    {
        int added = 0;
        for (const Row& r : rows) {
            if (added >= quota)
                break;
            if (children != -1 && r.child) {
                // Skips just this child and lets the next row try for the place; the spare rows
                // fetched by RunRegularQueries make up for it.
                if (children <= 0)
                    continue;
                --children;
            }
            QueueCandidate c = CandidateOf(r);
            // A regular turn belongs to no event, so the date is set back to the default.
            c.eventDate = HebrewDate();
            candidates_.push_back(std::move(c));
            ++added;
        }
    }

    // Keeps a member's first entry and adds the reasons of his later ones to it. A birthday
    // followed by a regular turn becomes the birthday text, a comma and the turn text. A member
    // who has a regular turn alone keeps an empty reason.
    void MergeDuplicateCandidates()
    {
        const QString turn = marked(text("Queues", "Queue"));
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            // The reference stays valid through the erasing below, because only elements behind it
            // are removed.
            QueueCandidate& kept = candidates_[i];
            for (std::size_t j = i + 1; j < candidates_.size();) {
                QueueCandidate& later = candidates_[j];
                if (later.memberId != kept.memberId) {
                    ++j;
                    continue;
                }
                if (kept.reason.isEmpty())
                    kept.reason = turn;
                if (later.reason.isEmpty())
                    later.reason = turn;
                if (later.reason != kept.reason)
                    kept.reason += QStringLiteral(", ") + later.reason;
                // The next element moves into place j, so j is not advanced.
                candidates_.erase(candidates_.begin() + std::ptrdiff_t(j));
            }
        }
    }

    void KeepFinalQuotas()
    {
        int cohens = o_.CountCohens;
        int levis = o_.CountLevis;
        int israelis = o_.CountIsraelis;
        int members = o_.CountPayingMembers;
        // The counters are captured by reference, so they keep counting even if the algorithm
        // copies the function object. Elements are tested from the front, which means that event
        // candidates keep their places before regular turns.
        std::erase_if(candidates_, [&](const QueueCandidate& c) {
            // Compares before it subtracts: starting from 2, the first two candidates see 2 and 1
            // and stay, the third sees 0 and goes.
            if (!perStatus_)
                return members-- <= 0;
            int* quota = c.status == 2 ? &cohens : c.status == 1 ? &levis : c.status == 0 ? &israelis : nullptr;
            // A candidate whose status is none of the three has no counter and stays.
            return quota && (*quota)-- <= 0;
        });
    }

    QString DateText(HebrewDate date) const
    {
        if (in_.english)
            return QStringLiteral(", ") + FormatCivilDate(HebrewToCivil(date));
        return QStringLiteral(", %1 %2").arg(HebrewNumeral(date.day), HebrewMonthName(date.year, date.month, false));
    }

    void AddSoonAgainTexts()
    {
        // Only the suggested members' coming events are told: the weeks ahead
        // hold rows of most members, which need no texts.
        std::unordered_set<qint64> suggested;
        for (const QueueCandidate& c : candidates_)
            suggested.insert(c.memberId);
        auto ofSuggested = [&suggested](const std::vector<Row>& rows) {
            std::vector<Row> kept;
            for (const Row& r : rows)
                if (suggested.count(r.memberId))
                    kept.push_back(r);
            return kept;
        };
        std::vector<QueueCandidate> coming;
        // No quotas and short texts: this is information beside a candidate, not a new suggestion.
        // Besides the coming days, b_ holds rows that the merge moved out of the Shabbat's own
        // days.
        if (b_)
            AddPreferenceCandidates(ofSuggested(*b_), nullptr, false, coming);
        if (d_)
            AddReadingCandidates(ofSuggested(*d_), nullptr, false, coming);
        // lower_bound below needs the order by member. Date and text follow so that the lines come
        // out in time order and the same way on each run.
        std::stable_sort(coming.begin(), coming.end(), [](const QueueCandidate& a, const QueueCandidate& b) {
            if (a.memberId != b.memberId)
                return a.memberId < b.memberId;
            if (a.eventDate != b.eventDate)
                return a.eventDate < b.eventDate;
            return a.reason < b.reason;
        });
        for (QueueCandidate& c : candidates_) {
            QStringList texts;
            auto entry = std::lower_bound(coming.begin(), coming.end(), c.memberId,
                [](const QueueCandidate& e, qint64 id) { return e.memberId < id; });
            for (; entry != coming.end() && entry->memberId == c.memberId; ++entry) {
                QString line = entry->reason;
                // Lines of the reading pass already name their reading, which tells the time; the
                // others get a date.
                if (!entry->mitzva && !entry->reading)
                    line += DateText(entry->eventDate);
                // Events that read alike, including the date, are told once.
                if (!texts.contains(line))
                    texts << line;
            }
            c.soonAgain = texts.join(QStringLiteral(". "));
        }
    }

    // ---- counts ----

    int count(const QString& sql) const
    {
        std::optional<QString> value;
        db_->QueryScalar(sql, value);
        // A query that yields no value counts as 0.
        return value ? value->toInt() : 0;
    }

    // Adds two totals to each candidate, with two queries apiece, which is why it runs after the
    // final quotas have shortened the list.
    void AddCounts()
    {
        const int year = in_.date.year;
        // The year is the Hebrew one of the suggested date, from its first day to the day before
        // the next year begins, turned into civil dates as the aliyot table stores them.
        const CivilDate from = HebrewToCivil(HebrewDate(1, 1, year));
        const CivilDate to = HebrewToCivil(PrevHebrewDay(HebrewDate(1, 1, year + 1)));
        // The second total counts back from today and not from the suggested date, twelve civil
        // months in single steps.
        CivilDate yearAgo = in_.today;
        for (int i = 0; i < 12; ++i)
            yearAgo = PrevCivilMonth(yearAgo);
        // Types 0 to 11 count in every queue; a type outside that range counts only if it is bound
        // to this one. The text is appended to both counting queries and so starts with AND.
        const QString kinds = FormatC(" AND ((type >=0 AND type <= 11) OR (type IN (SELECT aliot_types_id FROM "
                                      "aliot_types_to_queue_type WHERE queue_type_id=%I64d) ))",
            in_.queueTypeId);
        for (QueueCandidate& c : candidates_) {
            c.timesThisYear = count(FormatC("SELECT COUNT(id) FROM aliot WHERE member_id = %I64d AND (date >= "
                                            "'%0.4d-%0.2d-%0.2d' AND date <= '%0.4d-%0.2d-%0.2d')",
                                        c.memberId, int(from.year), int(from.month), int(from.day), int(to.year),
                                        int(to.month), int(to.day))
                + kinds);
            // There is no upper limit here, so aliyot recorded for days after today are counted
            // too.
            c.times12Months = count(FormatC("SELECT COUNT(id) FROM aliot WHERE member_id = %I64d AND (date >= "
                                            "'%0.4d-%0.2d-%0.2d')",
                                        c.memberId, int(yearAgo.year), int(yearAgo.month), int(yearAgo.day))
                + kinds);
        }
    }

    SQLite::Database* db_;
    const QueueSuggestionInput& in_;
    // A copy, because the constructor clamps one of its values.
    QueueSettings o_;
    bool perStatus_ = false;
    QString payingFilter_;
    const ReasonTexts long_;
    const ReasonTexts short_;
    const QString wish_;
    const QString obligation_;
    // Rows of the Shabbat are in a_ (dated) and c_ (readings), those to come in b_ and d_. An
    // unset table means that nothing was collected into it, and Run then skips it.
    RowTable a_, b_, c_, d_;
    // Regular turns by status number, 2, 1 and 0; rm_ is filled instead when there are no quotas
    // by status.
    RowTable r2_, r1_, r0_, rm_;
    std::vector<QueueCandidate> candidates_;
};

} // namespace

// Returns no value when the database is closed or no queue type is chosen, so the caller can tell
// that from a run that found nobody.
std::optional<std::vector<QueueCandidate>> SuggestQueueCandidates(
    SQLite::Database* db, const QueueSuggestionInput& input)
{
    if (!SQLite::Database::IsOpen(db) || input.queueTypeId == 0)
        return std::nullopt;
    // Override cursors form a stack, so this one needs the matching restore after the run.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QueueCandidate> candidates = Suggestion(db, input).Run();
    QGuiApplication::restoreOverrideCursor();
    return candidates;
}

// Counts the queue's members with the same conditions as the regular query (positive id, neither
// deleted nor dead), but without the paying filter or any quota. Returns 0 when the database is
// closed.
int CountQueueMembers(SQLite::Database* db, qint64 queueTypeId)
{
    if (!SQLite::Database::IsOpen(db))
        return 0;
    std::optional<QString> value;
    db->QueryScalar(FormatC("SELECT COUNT(*) FROM members_queue_type JOIN members ON members.id = "
                            "members_queue_type.member_id WHERE members_queue_type.queue_type_id=%I64d AND "
                            "members.id>0 AND members.deleted=0 AND members.dead=0",
                        queueTypeId),
        value);
    return value ? value->toInt() : 0;
}
