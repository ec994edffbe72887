/*
 * Collects members' birthdays, anniversaries, reading preferences and chiuvs from the database and
 * groups them under the Shabbats and holidays they are reported with. BuildReport makes up to two
 * passes, events and then chiuvs, each with its own range and direction of days. CollectEvents
 * finds the report dates of a pass, reads the stored rows for all their days with one query into
 * EventDayRows, and gathers each date's entries from its window of days. Members found through
 * their reading come from a further query per report date. Both passes fill the same EventReport,
 * so it is sorted only at the end.
 */
#include "schedule/EventsReportRows.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/Holidays.h"
#include "calendar/StoredDates.h"
#include "calendar/WeeklyReadings.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "members/PersonalDates.h"
#include "platform/FormatC.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// The weekdays where windows end: one that looks back stops at Sunday and one that looks ahead
// stops at Friday, so neither reaches the neighbouring Shabbat by itself.
constexpr int Sunday = 1;
constexpr int Friday = 6;

int weekday(HebrewDate date) { return DayNumberWeekday(HebrewDayNumber(date)); }

// A Shabbat qualifies whatever the request says; a holiday only when holidays are included, and by
// the calendar of the request's place.
bool isReportDate(HebrewDate date, const EventReportRequest& request)
{
    return IsHebrewShabbat(date) || (request.includeHolidays && IsYomTov(date, request.place));
}

// The next report date from the day on; none before the calendar's last day.
std::optional<HebrewDate> reportDateFrom(HebrewDate date, const EventReportRequest& request)
{
    while (!isReportDate(date, request)) {
        if (date == kLastHebrewDate)
            return std::nullopt;
        date = NextHebrewDay(date);
    }
    return date;
}

// Turns stored text that gives no valid date into nullopt, so that callers have a single "no date"
// case to handle.
std::optional<CivilDate> parsedDate(const QString& text)
{
    const CivilDate date = ParseStoredDashDate(text);
    if (!IsValidCivilDate(date))
        return std::nullopt;
    return date;
}

std::optional<HebrewDate> hebrewBirth(const QString& storedBirth, bool afterSunset)
{
    const std::optional<CivilDate> civil = parsedDate(storedBirth);
    if (!civil)
        return std::nullopt;
    const HebrewDate hebrew = CivilToHebrew(*civil);
    // The Hebrew day begins at sunset, so a birth or wedding after sunset belongs to the Hebrew
    // day after the one its civil date converts to.
    return afterSunset ? NextHebrewDay(hebrew) : hebrew;
}

// Years until the test fails on the advanced date; the calendar's end stops it.
template <typename Reached>
int yearsWhile(HebrewDate start, Reached reached)
{
    int years = 0;
    for (HebrewDate date = start;;) {
        // Each step starts from the anniversary before it, not from the start date. At the
        // calendar's end the date no longer advances, and next == date ends the loop.
        const HebrewDate next = AddHebrewYears(date, 1);
        if (next == date || !reached(next))
            return years;
        ++years;
        date = next;
    }
}

// Each clause begins with AND, so the text can only follow an existing condition. It is empty when
// neither filter is set; a queue filter of 0 or less means no filter.
QString paymentAndQueueClauses(bool onlyPaying, qint64 queueFilter)
{
    QString text;
    if (onlyPaying)
        text += QStringLiteral(" AND members.id in (SELECT member_id FROM fees_members) ");
    if (queueFilter > 0)
        text += FormatC(
            " AND members.id in (SELECT member_id FROM members_queue_type WHERE queue_type_id = %I64d) ", queueFilter);
    return text;
}

EventKind kindOfPref(qint64 pref)
{
    if (pref == PersonalDates::WeddingAnniversary)
        return EventAnniversary;
    if (pref == PersonalDates::Birthday)
        return EventBirthday;
    if (pref == PersonalDates::Obligation)
        return EventChiuv;
    // Any other value lands here, so the query must already have narrowed the rows:
    // EventConditionText lets through only 0, -1, -2 and values of -100 or less.
    return EventReadingPreference;
}

// Both ends count, and the comparison is made on civil dates because the stored date is civil. A
// member without a valid stored date does not match.
bool mitzvaInWindow(const QString& storedMitzva, HebrewDate windowFirst, HebrewDate reportDate)
{
    const std::optional<CivilDate> mitzva = parsedDate(storedMitzva);
    return mitzva && *mitzva >= HebrewToCivil(windowFirst) && *mitzva <= HebrewToCivil(reportDate);
}

// A couple's second anniversary row joins the first one's entry; true when it did.
bool mergeCouple(std::vector<EventReportEntry>& entries, const EventReportEntry& entry, int partnerId,
    const QString& andText)
{
    // No partner is stored, so the row stays an entry of its own.
    if (partnerId <= 0)
        return false;
    // The search covers whatever the caller has gathered so far, which in CollectEvents is the
    // whole group. A partner's row from an earlier day of the window is therefore joined too, and
    // the entry keeps that earlier date.
    auto earlier = std::find_if(entries.begin(), entries.end(),
        [partnerId](const EventReportEntry& e) { return e.kind == EventAnniversary && e.memberId == partnerId; });
    if (earlier == entries.end())
        return false;
    earlier->comment = entry.comment;
    // The husband is named first whichever row came first. If the wife's entry is there already,
    // his name goes before hers and the entry takes his last name and id; otherwise the second
    // name is appended. No space is added after andText, so the translation must carry one if the
    // language needs it.
    if (!entry.female && earlier->female) {
        earlier->lastName = entry.lastName;
        earlier->memberId = entry.memberId;
        earlier->firstName = entry.firstName + u' ' + andText + earlier->firstName;
    } else {
        earlier->firstName += u' ' + andText + entry.firstName;
    }
    return true;
}

// An SQL test for an age near 12 for sex=1 and near 13 otherwise, counted in years of 365 days.
// The bounds 11.8 and 12.2 are 4307 and 4453 days; a twelfth birthday falls at about 4383 days,
// well inside. A missing birth date makes the test NULL, which a WHERE clause treats as false.
QString mitzvaTest(CivilDate c)
{
    const char* format = "(((julianday('%0.4d-%0.2d-%0.2d') - julianday(members.birth)) / 365) > (case when "
                         "members.sex=1 then 11.8 else 12.8 end) AND ((julianday('%0.4d-%0.2d-%0.2d') - "
                         "julianday(members.birth)) / 365) < (case when members.sex=1 then 12.2 else 13.2 end))";
    return FormatC(format, int(c.year), int(c.month), int(c.day), int(c.year), int(c.month), int(c.day));
}

void collectByReading(SQLite::Database* db, const EventReportRequest& request, const EventCollectPass& pass,
    HebrewDate reportDate, const EventDateRange& window, std::vector<EventReportEntry>& entries)
{
    // A negative code means the date has no reading to match, so nobody is collected for it.
    const int code = ParashaCodeOfHebrewDate(reportDate, request.place, true);
    if (code < 0)
        return;
    QStringList codes;
    // One date can stand for several reading codes at this place, and a member stored with any of
    // them is matched.
    for (int member : ParashaCodeGroup(code, request.place))
        codes << QString::number(member);
    if (codes.isEmpty())
        return;
    // The arg call fills only this first piece. The clauses added below are joined afterwards, so
    // their text is not searched for place markers.
    QString sql = QStringLiteral("SELECT members.id AS member_id, members.lname, members.fname, members.mname,  "
                                 "members.parasha_id, members.status, members.sex, members.is_child_status,  "
                                 "members.birth, members.birth_as,  %1 AS is_mitzva  FROM members  WHERE ")
                      .arg(mitzvaTest(HebrewToCivil(reportDate)));
    sql += QStringLiteral(" members.id>0 AND members.deleted=0 AND members.dead=0 ");
    if (pass.ignoreWomen)
        sql += QStringLiteral(" AND members.sex=0 ");
    sql += QStringLiteral(" AND members.parasha_id IN (") + codes.join(u',') + u')';
    sql += paymentAndQueueClauses(request.onlyPaying, request.queueFilter);
    // Unless birthdays are to be listed by reading, only members near their mitzva age are kept.
    // SQLite lets WHERE use the is_mitzva alias of the select list.
    if (!(pass.includeBirthdays && pass.readingAsBirthday))
        sql += QStringLiteral(" AND is_mitzva ");

    const HebrewDate dayAfterWindow = NextHebrewDay(window.last);
    SQLite::Table rows = db->QueryTable(sql);
    for (bool more = rows.ResetRow(); more; more = rows.NextRow()) {
        auto value = [&rows](const char* column) { return rows.Value(QString::fromLatin1(column)); };
        EventReportEntry entry;
        // The entry is dated by the report date and not by the birthday, since it was the reading
        // that matched. The birthday itself is shown in the comment.
        entry.date = reportDate;
        entry.memberId = value("member_id").toInt();
        entry.lastName = value("lname");
        entry.firstName = value("fname");
        entry.female = value("sex").toInt() != 0;
        entry.kind = value("is_mitzva").toInt() != 0 ? EventMitzva : EventBirthday;
        entry.comment = Translate(
            QStringLiteral("Queues"), entry.kind == EventMitzva ? QStringLiteral("MITZVA") : QStringLiteral("BIRTHDAY"));
        // Without a valid birth date the entry is still listed, with the plain comment and its
        // default age.
        if (const auto birth = hebrewBirth(value("birth"), value("birth_as").toInt() == 1)) {
            entry.comment += QStringLiteral(", ") + FormatHebrewDayMonth(*birth);
            entry.age = yearsWhile(*birth, [&](HebrewDate d) { return NextHebrewMonth(d) <= dayAfterWindow; });
        }
        entries.push_back(entry);
    }
}

// Adds a group, or joins it to the one of the same date that an earlier pass made, and keeps
// lineCount in step. In a year report a new group also takes a heading line: 3 events count 4
// lines, and 2 chiuvs joined to them later make 6, not 7.
void addGroup(EventReport& report, EventReportGroup group, bool yearMode)
{
    if (group.entries.empty())
        return;
    report.lineCount += int(group.entries.size());
    auto same = std::find_if(report.groups.begin(), report.groups.end(),
        [&group](const EventReportGroup& g) { return g.date == group.date; });
    if (same != report.groups.end()) {
        same->entries.insert(same->entries.end(), group.entries.begin(), group.entries.end());
        return;
    }
    if (yearMode)
        ++report.lineCount;
    report.groups.push_back(std::move(group));
}

// The second pass appends dates that the first did not have, so groups may be out of order until
// now. The sort is stable: entries with the same date and first name keep their order of
// collection, events before chiuvs.
void sortReport(EventReport& report)
{
    std::stable_sort(report.groups.begin(), report.groups.end(),
        [](const EventReportGroup& a, const EventReportGroup& b) { return a.date < b.date; });
    for (EventReportGroup& group : report.groups)
        std::stable_sort(group.entries.begin(), group.entries.end(),
            [](const EventReportEntry& a, const EventReportEntry& b) {
                if (a.date != b.date)
                    return a.date < b.date;
                return a.firstName < b.firstName; // UTF-16 code units
            });
}

// Every day that a window of the pass's report dates covers: from the first
// report date's window to the window of the last report date.
EventDateRange passDays(const EventCollectPass& pass, const EventReportRequest& request, HebrewDate firstReportDate)
{
    HebrewDate lastReportDate = firstReportDate;
    for (std::optional<HebrewDate> r = firstReportDate; r && *r <= pass.last;) {
        lastReportDate = *r;
        // The calendar has no day after this one to continue from.
        if (*r == kLastHebrewDate)
            break;
        r = reportDateFrom(NextHebrewDay(*r), request);
    }
    return {EventDayWindow(firstReportDate, pass.precede, pass.considerBoth).first,
        EventDayWindow(lastReportDate, pass.precede, pass.considerBoth).last};
}

} // namespace

// Reads the rows of a whole span of days at once and files each under its days in days_, so that
// AddEntries needs no further query. The key columns must stay last in the select list, because
// they are picked out by position.
EventDayRows::EventDayRows(SQLite::Database* db, const QString& condition, const EventReportRequest& request,
    HebrewDate first, HebrewDate last)
    : days_(filterOptions(request), request.place)
{
    const QString sql
        = QStringLiteral("SELECT member_prefs.member_id, member_prefs.pref, member_prefs.comment, members.fname, "
                         "members.lname, members.mitzva, members.sex, "
                         "members.partner_id, members.birth, members.wedding, members.birth_as, members.wedding_as, ")
        + MemberPrefsOfDays::KeyColumns()
        + QStringLiteral(" FROM member_prefs LEFT JOIN members ON member_prefs.member_id = members.id WHERE %1 AND "
                         "members.deleted=0 AND members.dead=0")
              .arg(condition)
        + QStringLiteral(" AND ") + days_.RangeCondition(first, last);
    SQLite::Table table = db->QueryTable(sql);
    const int columns = table.GetColumnCount();
    // Must equal the number of columns that KeyColumns() selects; otherwise the wrong values are
    // taken as keys.
    constexpr int keyColumns = 6;
    // Column names are looked up once, before the loop, so each row is read by number.
    auto at = [&table](const char* name) { return table.GetColumnIndex(QString::fromLatin1(name)); };
    const int memberId = at("member_id"), lastName = at("lname"), firstName = at("fname"), comment = at("comment"),
              sex = at("sex"), birth = at("birth"), birthAs = at("birth_as"), wedding = at("wedding"),
              weddingAs = at("wedding_as"), pref = at("pref"), mitzva = at("mitzva"), partnerId = at("partner_id");
    rows_.reserve(std::size_t(table.GetRowCount()));
    for (bool more = table.ResetRow(); more; more = table.NextRow()) {
        Row row;
        row.memberId = table.Value(memberId).toInt();
        row.lastName = table.Value(lastName);
        row.firstName = table.Value(firstName);
        row.comment = table.Value(comment).trimmed();
        row.female = table.Value(sex).toInt() != 0;
        row.birth = table.Value(birth);
        row.birthAfterSunset = table.Value(birthAs).toInt() == 1;
        row.wedding = table.Value(wedding);
        row.weddingAfterSunset = table.Value(weddingAs).toInt() == 1;
        row.pref = table.Value(pref).toLongLong();
        row.mitzva = table.Value(mitzva);
        row.partnerId = table.Value(partnerId).toInt();
        QStringList keys;
        for (int c = columns - keyColumns; c < columns; ++c)
            keys << table.Value(c);
        // The size before push_back is the index this row is about to get, so Add has to come
        // first. AddEntries uses that index to find the row.
        days_.Add(keys, int(rows_.size()));
        rows_.push_back(std::move(row));
    }
}

// Runs while days_ is being constructed, so it may rely on the request alone and not on the
// object's own members.
MemberPrefsFilterOptions EventDayRows::filterOptions(const EventReportRequest& request)
{
    MemberPrefsFilterOptions filter;
    filter.memorialsInAdarI = request.memorialsInAdarI;
    return filter;
}

// Makes the entries of one day from the rows already read. The caller passes the same vector for
// each day of a window, which lets mergeCouple find a partner there.
void EventDayRows::AddEntries(HebrewDate day, const EventDateRange& window, HebrewDate reportDate,
    const QString& andText, std::vector<EventReportEntry>& entries) const
{
    for (int index : days_.RowsOn(day)) {
        const Row& row = rows_[std::size_t(index)];
        EventReportEntry entry;
        entry.date = day;
        entry.memberId = row.memberId;
        entry.lastName = row.lastName;
        entry.firstName = row.firstName;
        entry.comment = row.comment;
        entry.female = row.female;
        entry.age = HebrewYearsUntil(row.birth, row.birthAfterSunset, day);
        entry.yearsMarried = HebrewYearsUntil(row.wedding, row.weddingAfterSunset, day);
        entry.kind = kindOfPref(row.pref);
        // A birthday becomes a mitzva when the member's stored mitzva date lies between the
        // window's first day and the report date.
        if (entry.kind == EventBirthday && mitzvaInWindow(row.mitzva, window.first, reportDate))
            entry.kind = EventMitzva;
        // A joined row is now part of its partner's entry and must not be added, or the couple
        // would be listed and counted twice.
        if (entry.kind == EventAnniversary && mergeCouple(entries, entry, row.partnerId, andText))
            continue;
        entries.push_back(std::move(entry));
    }
}

// The same collection for a single day, at the cost of a query per call; CollectEvents shares one
// EventDayRows among its days instead.
void CollectDayEntries(SQLite::Database* db, const QString& condition, HebrewDate day, const EventReportRequest& request,
    const EventDateRange& window, HebrewDate reportDate, const QString& andText, std::vector<EventReportEntry>& entries)
{
    EventDayRows(db, condition, request, day, day).AddEntries(day, window, reportDate, andText, entries);
}

// Counts the full Hebrew years, with an anniversary on the day itself included: from 10 Nisan 5750
// it gives 12 on 9 Nisan 5763 and 13 a day later. An unreadable date gives 0, as does less than a
// year.
int HebrewYearsUntil(const QString& storedBirth, bool afterSunset, HebrewDate day)
{
    const std::optional<HebrewDate> birth = hebrewBirth(storedBirth, afterSunset);
    if (!birth)
        return 0;
    return yearsWhile(*birth, [day](HebrewDate d) { return d <= day; });
}

EventDateRange EventReportRange(const EventReportRequest& request, bool precede)
{
    const HebrewDate d = request.reportDate;
    if (!request.oneShabbat && !request.civilYear) {
        // The year ends on the day before the next one begins, so its varying length need not be
        // known. The calendar's last year has no next one and ends at its last date.
        const HebrewDate last = d.year == kLastHebrewYear ? kLastHebrewDate
                                                          : HebrewDateOfDayNumber(HebrewDayNumber(d.year + 1, 1, 1) - 1);
        return {HebrewDate(1, 1, d.year), last};
    }
    if (!request.oneShabbat) {
        // The civil year is the one in which the report date falls, converted to Hebrew dates from
        // 1 January to 31 December.
        const int year = HebrewToCivil(d).year;
        return {CivilToHebrew(CivilDate(1, 1, year)), CivilToHebrew(CivilDate(31, 12, year))};
    }
    // For one Shabbat the range spans the days beside the report date but stops short of a holiday
    // that would be a report date itself. CollectEvents thus finds no report date in it other than
    // the requested one.
    EventDateRange range {d, d};
    if (precede) {
        while (weekday(range.first) != Sunday && range.first != kFirstHebrewDate) {
            const HebrewDate before = PrevHebrewDay(range.first);
            if (request.includeHolidays && IsYomTov(before, request.place))
                break;
            range.first = before;
        }
    } else {
        while (weekday(range.last) != Friday && range.last != kLastHebrewDate) {
            const HebrewDate after = NextHebrewDay(range.last);
            if (request.includeHolidays && IsYomTov(after, request.place))
                break;
            range.last = after;
        }
    }
    return range;
}

// The days whose events are listed under one report date. Looking back from a Shabbat gives Sunday
// to Shabbat, looking ahead gives Shabbat to Friday, and considerBoth adds the Shabbat at the far
// end. Holidays do not cut the window short, so those of a holiday and a Shabbat in the same week
// can overlap.
EventDateRange EventDayWindow(HebrewDate reportDate, bool precede, bool considerBoth)
{
    EventDateRange window {reportDate, reportDate};
    if (precede) {
        while (weekday(window.first) != Sunday && window.first != kFirstHebrewDate)
            window.first = PrevHebrewDay(window.first);
        if (considerBoth)
            window.first = PrevHebrewDay(window.first);
    } else {
        while (weekday(window.last) != Friday && window.last != kLastHebrewDate)
            window.last = NextHebrewDay(window.last);
        if (considerBoth)
            window.last = NextHebrewDay(window.last);
    }
    return window;
}

// The kinds only sort out the rows of the day that the date filter seeks;
// written "+pref" they never lead SQLite to read every row of a kind instead.
QString EventConditionText(const EventCollectPass& pass, const EventReportRequest& request)
{
    // At least one kind must be included, or the parentheses would be empty and the SQL invalid.
    // BuildReport sees to this by skipping a pass that has nothing to collect.
    QStringList clauses;
    if (pass.includeChiuvs)
        clauses << QStringLiteral("+pref = 0");
    if (pass.includeAnniversaries)
        clauses << (pass.ignoreWomen ? QStringLiteral("(+pref = -2 AND members.married=1 AND members.sex=0)")
                                     : QStringLiteral("(+pref = -2 AND members.married=1)"));
    if (pass.includeBirthdays) {
        // When birthdays go by reading, members with a stored reading are left to
        // collectByReading; taking them here as well would list them twice.
        QString birthdays = pass.readingAsBirthday ? QStringLiteral("((members.parasha_id IS NULL and +pref = -1)")
                                                   : QStringLiteral("((+pref = -1)");
        if (pass.ignoreWomen)
            birthdays += QStringLiteral("AND members.sex=0");
        clauses << birthdays + u')';
    }
    if (pass.includePrefs)
        clauses << QStringLiteral("(+pref <= -100)");
    return u'(' + clauses.join(QStringLiteral(" OR ")) + QStringLiteral(") ")
        + paymentAndQueueClauses(request.onlyPaying, request.queueFilter);
}

void CollectEvents(SQLite::Database* db, const EventReportRequest& request, const EventCollectPass& pass,
    EventReport& report)
{
    if (!SQLite::Database::IsOpen(db))
        return;
    const QString condition = EventConditionText(pass, request);
    const QString andText = Translate(QStringLiteral("Diary"), QStringLiteral("AND_"));
    std::optional<HebrewDate> r = reportDateFrom(pass.first, request);
    if (!r || *r > pass.last)
        return;
    // The query spans the windows and not just the report dates, since a window may begin before
    // pass.first or end after pass.last.
    const EventDateRange days = passDays(pass, request, *r);
    const EventDayRows rows(db, condition, request, days.first, days.last);
    while (r && *r <= pass.last) {
        EventReportGroup group {*r, {}};
        const EventDateRange window = EventDayWindow(*r, pass.precede, pass.considerBoth);
        for (HebrewDate day = window.first;; day = NextHebrewDay(day)) {
            rows.AddEntries(day, window, *r, andText, group.entries);
            // Tested after the day is handled, so the window's last day is included and the loop
            // never steps past the calendar's end.
            if (day >= window.last || day == kLastHebrewDate)
                break;
        }
        // Only the events pass looks members up by reading; in the chiuvs pass they would appear a
        // second time.
        if (pass.eventsPass)
            collectByReading(db, request, pass, *r, window, group.entries);
        addGroup(report, std::move(group), !request.oneShabbat);
        if (*r == kLastHebrewDate)
            break;
        r = reportDateFrom(NextHebrewDay(*r), request);
    }
}

EventReport BuildReport(SQLite::Database* db, const EventReportRequest& request)
{
    EventReport report;
    // The pass is skipped when all three kinds are ignored, and with it the lookup by reading.
    if (!(request.ignoreAnniversaries && request.ignorePrefs && request.ignoreBirthdays)) {
        EventCollectPass events;
        events.includeAnniversaries = !request.ignoreAnniversaries;
        events.includePrefs = !request.ignorePrefs;
        events.includeBirthdays = !request.ignoreBirthdays;
        events.eventsPass = true;
        events.readingAsBirthday = request.readingAsBirthday;
        events.ignoreWomen = request.ignoreWomen;
        events.precede = request.eventsPrecedeShabbat;
        const EventDateRange range = EventReportRange(request, events.precede);
        events.first = range.first;
        events.last = range.last;
        CollectEvents(db, request, events, report);
    }
    if (!request.ignoreChiuvs) {
        EventCollectPass chiuvs;
        chiuvs.includeChiuvs = true;
        chiuvs.ignoreWomen = request.ignoreWomen;
        chiuvs.precede = request.chiuvsPrecedeShabbat;
        chiuvs.considerBoth = request.considerBothShabbats;
        // Worked out again because chiuvs may look the other way. With events looking ahead and
        // chiuvs looking back, one Shabbat's group holds the events from that day to Friday and
        // the chiuvs from the Sunday before.
        const EventDateRange range = EventReportRange(request, chiuvs.precede);
        chiuvs.first = range.first;
        chiuvs.last = range.last;
        CollectEvents(db, request, chiuvs, report);
    }
    sortReport(report);
    return report;
}
