/*
 * Builds the SQL that lists members for the index and turns each result row into display texts.
 * Query fills the date bounds from CountPeriodsOf into a join that counts aliyot, puts that join
 * into the main select and appends the filter's conditions. Cells then reads the row by column
 * alias, so the aliases in the select and the names used there must agree, while the order of its
 * list must follow the Column enum.
 */
#include "members/MembersIndexRows.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/WeeklyReadings.h"
#include "core/SQLiteTable.h"
#include "members/MemberListFilter.h"
#include "members/MemberRecord.h"
#include "platform/FormatC.h"

namespace MembersIndexRows {

namespace {

// Only the built-in kinds 0-11 are aliyot that count; a user's kind does not.
// Both counts come from one pass over the aliyot: a count per member in a
// subquery of each row would read the aliyot again for every member.
const char* const kAliyahCounts
    = "LEFT JOIN (SELECT member_id, SUM(date >= '%0.4d-%0.2d-%0.2d' AND date <= '%0.4d-%0.2d-%0.2d') AS this_year, "
      "SUM(date >= '%0.4d-%0.2d-%0.2d') AS twelve_months FROM aliot WHERE type >= 0 AND type <= 11 GROUP BY "
      "member_id) AS aliot_counts ON aliot_counts.member_id = members.id";
// The %s takes the join with the counts. Left joins keep members who have no linked relative or no
// aliyot, and ifnull turns a missing count into 0. The text ends inside the WHERE clause so that
// filter conditions can follow.
const char* const kQuery
    = "SELECT members.id AS id, members.prefix AS prefix, members.lname AS lname, members.fname AS fname, "
      "members.mname AS mname, members.suffix AS suffix, members.status AS status, members.city AS city, "
      "members.state AS state, members.country AS country, members.address AS address, members.zip AS zip, "
      "members.phone AS phone, members.cellphone AS cellphone, members.email AS email, members.birth AS birth, "
      "members.wedding AS wedding, members.birth_as AS birth_as, members.wedding_as AS wedding_as, "
      "members.father_name AS father_name, members.mother_name AS mother_name, members.partner_name AS partner_name, "
      "members_f.fname as father_fname, members_f.lname as father_lname, members_m.fname as mother_fname, "
      "members_m.lname as mother_lname, members_p.fname as partner_fname, members_p.lname as partner_lname, "
      "ifnull(aliot_counts.this_year, 0) AS aliot_times_this_year, ifnull(aliot_counts.twelve_months, 0) AS "
      "aliot_times_12_months, members.parasha AS parasha, members.parasha_id AS parasha_id FROM members LEFT JOIN "
      "members AS members_f ON members_f.id=members.father_id LEFT JOIN members AS members_m ON "
      "members_m.id=members.mother_id LEFT JOIN members AS members_p ON members_p.id=members.partner_id %s WHERE "
      "members.deleted=0";

// A stored date, or its Hebrew date (of the next day after sunset).
QString dateText(const QString& stored, const QString& afterSunset, bool hebrew)
{
    // An empty or unreadable date is shown as stored, even when Hebrew dates are asked for.
    if (!hebrew || stored.isEmpty())
        return stored;
    const std::optional<CivilDate> day = MemberRecord::ReadStoredDate(stored);
    if (!day)
        return stored;
    // The civil day is moved before converting: 14 March after sunset is shown as the Hebrew date
    // of 15 March.
    return CivilDateHebrewText(afterSunset.toInt() == 1 ? NextCivilDay(*day) : *day);
}

} // namespace

CountPeriods CountPeriodsOf(CivilDate today)
{
    const int year = CivilToHebrew(today).year;
    CountPeriods periods;
    periods.yearStart = HebrewToCivil(HebrewDate(1, 1, year));
    // Taking the day before the next year's first day avoids having to know the length of this
    // year.
    periods.yearEnd = PrevCivilDay(HebrewToCivil(HebrewDate(1, 1, year + 1)));
    periods.twelveMonthsStart = today;
    // From 31 March in a common year the first step gives 28 February, and the remaining eleven
    // keep the 28th, ending on 28 March a year earlier.
    for (int month = 0; month < 12; ++month)
        periods.twelveMonthsStart = PrevCivilMonth(periods.twelveMonthsStart);
    return periods;
}

QString Query(CivilDate today, const MemberListFilter& filter)
{
    const CountPeriods p = CountPeriodsOf(today);
    // The bounds are zero-padded, year first, so comparing them as text with the stored dates
    // follows calendar order. The twelve-month count has a start but no end.
    const QByteArray counts = FormatC(kAliyahCounts, p.yearStart.year, p.yearStart.month, p.yearStart.day,
        p.yearEnd.year, p.yearEnd.month, p.yearEnd.day, p.twelveMonthsStart.year, p.twelveMonthsStart.month,
        p.twelveMonthsStart.day)
                                  .toUtf8();
    // The filter is appended after formatting, so a percent sign in it is not taken for a
    // conversion.
    return FormatC(kQuery, counts.constData()) + MemberFilterConditions(filter);
}

QStringList Cells(const SQLite::Table& row, const CellTexts& texts)
{
    const auto value = [&row](const char* column) { return row.Value(QLatin1String(column)); };
    // A linked relative by his first name now, else the name as typed.
    const auto relative = [&value](const char* linked, const char* typed) {
        // The name is empty both without a link and when the linked relative has no first name;
        // either way the typed name is shown.
        const QString name = value(linked);
        return name.isEmpty() ? value(typed) : name;
    };
    const QString status = value("status");
    // toInt gives 0 for empty or non-numeric text, which without this flag would show the first
    // tribe.
    bool numeric = false;
    const int tribe = status.toInt(&numeric);
    // An empty id is tested as text, because toInt would turn it into reading 0.
    const QString reading = value("parasha_id");
    return {
        value("id"),
        value("prefix"),
        value("lname"),
        value("fname"),
        value("mname"),
        value("suffix"),
        numeric && tribe >= 0 && tribe < texts.tribes.size() ? texts.tribes[tribe] : QString(),
        value("city"),
        value("address"),
        value("zip"),
        value("state"),
        value("country"),
        value("phone"),
        value("cellphone"),
        value("email"),
        dateText(value("birth"), value("birth_as"), texts.hebrewDates),
        dateText(value("wedding"), value("wedding_as"), texts.hebrewDates),
        relative("father_fname", "father_name"),
        relative("mother_fname", "mother_name"),
        relative("partner_fname", "partner_name"),
        value("aliot_times_this_year"),
        value("aliot_times_12_months"),
        reading.isEmpty()
            ? QString()
            : QString::fromUtf16(ParashaName(reading.toInt(), texts.englishReadings, texts.readingPlace)),
    };
}

} // namespace MembersIndexRows
