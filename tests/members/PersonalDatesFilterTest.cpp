/*
 * Checks the SQL condition that picks the personal dates falling on a Hebrew day.
 * BuildMemberPrefsDateFilter writes the condition for one day, and the first fixture runs it over
 * a few labelled rows and compares the labels that come back. The second fixture fills the table
 * with a grid of rows and compares the choice with stored digests, looks at the query plan, and
 * sets the one-day condition against MemberPrefsOfDays. That class works in a fixed order:
 * RangeCondition gives one query for a run of days, Add takes the rows read, and RowsOn then hands
 * out those of a day.
 */
#include "MembersFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/NewMonth.h"
#include "calendar/WeeklyReadings.h"
#include "members/MemberRecord.h"
#include "members/PersonalDates.h"

#include <QCryptographicHash>
#include <QMap>

namespace {

constexpr int Cheshvan = 2;
constexpr int Kislev = 3;

// The first year from 5780 whose month has the given length.
int yearWithMonthLength(int month, int length)
{
    // The loop has no upper limit, so the length must be one the month really takes, which for
    // Cheshvan and Kislev is 29 or 30.
    for (int year = 5780;; ++year)
        if (HebrewMonthLength(year, month) == length)
            return year;
}

// The given date itself may be the answer. The condition is asked only on a Shabbat, since the
// weekday is tested first, and as a plain function pointer it takes only lambdas without captures.
HebrewDate firstShabbatFrom(HebrewDate date, bool (*wanted)(HebrewDate))
{
    while (!IsHebrewShabbat(date) || !wanted(date))
        date = NextHebrewDay(date);
    return date;
}

// Memorials of a common-year Adar in 5784 fall in Adar I when dated after the
// cut-off, one Hebrew year and two months back: 14 Tevet 5783.
const CivilDate cutoff5784 = HebrewToCivil(HebrewDate(14, 4, 5783));

// Each row carries its label in the comment column, so a result can be compared by name and does
// not depend on row ids.
class PersonalDatesFilterTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // The two dated memorials lie one day before and one day after the cut-off, 13 and 15
        // Tevet 5783, so a cut-off that moved by more than a day would change the Adar results for
        // 5784.
        const QString beforeCutoff = MemberRecord::StoredDate(PrevCivilDay(cutoff5784));
        const QString afterCutoff = MemberRecord::StoredDate(NextCivilDay(cutoff5784));
        // label, pref, date, hebyear (0 for NULL), month code, day
        const struct {
            const char* label;
            qint64 pref;
            QString date;
            // For a row without a year the month is a stored code, not the calendar's number: 6 is
            // Adar, 20 Adar I, 30 Adar II and 7 Nisan. A one-time row uses the number of its own
            // year instead, so Nisan of the leap year 5784 is 8.
            int year, month, day;
        } rows[] = {
            {"birthday adar 14", PersonalDates::Birthday, "1990-03-11", 0, 6, 14},
            {"memorial adar 14 old", PersonalDates::Obligation, beforeCutoff, 0, 6, 14},
            {"memorial adar 14 recent", PersonalDates::Obligation, afterCutoff, 0, 6, 14},
            {"memorial adar 14 undated", PersonalDates::Obligation, "", 0, 6, 14},
            {"adar I 14", PersonalDates::Obligation, "", 0, 20, 14},
            {"adar II 14", PersonalDates::Birthday, "", 0, 30, 14},
            {"adar I 30", PersonalDates::Obligation, "", 0, 20, 30},
            {"adar 29", PersonalDates::WeddingAnniversary, "", 0, 6, 29},
            {"cheshvan 30", PersonalDates::Obligation, "", 0, 2, 30},
            {"kislev 30", PersonalDates::Obligation, "", 0, 3, 30},
            {"nisan 15", PersonalDates::QueuePreference(1), "", 0, 7, 15},
            {"once nisan 15 5784", PersonalDates::Obligation, "", 5784, 8, 15},
            {"once adar 29 5783", PersonalDates::Obligation, "", 5783, 6, 29},
            {"mevarchim", PersonalDates::QueuePreference(1), "", 0, 100, 0},
            {"code 13", PersonalDates::Obligation, "", 0, 13, 1},
            {"code 0 with a day", PersonalDates::Obligation, "", 0, 0, 5},
        };
        for (const auto& row : rows)
            insert(row.label, row.pref, row.date, row.year, row.month, row.day);
    }

    void insert(const QString& label, qint64 pref, const QString& date, int year, int month, int day)
    {
        // The year stands without quotes in the statement so that the word NULL becomes a real
        // null. The label is put between quotes as it is, so it must not hold a single quote.
        run(QStringLiteral("insert into member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                           "values(1, '%1', %2, '%3', %4, %5, %6)")
                .arg(date)
                .arg(pref)
                .arg(label)
                .arg(year ? QString::number(year) : QStringLiteral("NULL"))
                .arg(month)
                .arg(day));
    }

    // Gives the labels of the rows that fall on the date. The condition is complete in itself and
    // can follow "where" directly. The result is a set, so these tests say nothing about order.
    QSet<QString> selected(HebrewDate date, MemberPrefsFilterOptions options = {}, int place = ParashaIsrael)
    {
        const QString filter = BuildMemberPrefsDateFilter(date, options, place);
        return column(QStringLiteral("select comment from member_prefs where ") + filter);
    }
};

TEST_F(PersonalDatesFilterTest, TwentyNinthOfAdarInACommonYearIsComposedExactly)
{
    // The text expected below holds only for a common year, so the test stops here if the calendar
    // disagrees.
    ASSERT_FALSE(IsHebrewLeapYear(5783));
    EXPECT_EQ(BuildMemberPrefsDateFilter(HebrewDate(29, 6, 5783), {}, ParashaIsrael),
        "((member_prefs.hebyear IS NULL AND member_prefs.hebmonth=6 AND member_prefs.hebday=29) OR "
        "(member_prefs.hebyear IS NULL AND member_prefs.hebmonth=20 AND member_prefs.hebday=29) OR "
        "(member_prefs.hebyear IS NULL AND member_prefs.hebmonth=30 AND member_prefs.hebday=29) OR "
        "(member_prefs.hebyear IS NULL AND member_prefs.hebmonth=20 AND member_prefs.hebday=30) OR "
        "(member_prefs.hebyear=5783 AND member_prefs.hebmonth=6 AND member_prefs.hebday=29))");
    EXPECT_EQ(selected(HebrewDate(29, 6, 5783)), (QSet<QString> {"adar 29", "adar I 30", "once adar 29 5783"}));
}

TEST_F(PersonalDatesFilterTest, DatesSelectTheirRows)
{
    // These years are searched for instead of written down, so the cases below rest on the
    // calendar's own month lengths.
    const int shortCheshvan = yearWithMonthLength(Cheshvan, 29);
    const int fullCheshvan = yearWithMonthLength(Cheshvan, 30);
    const int shortKislev = yearWithMonthLength(Kislev, 29);
    const int fullKislev = yearWithMonthLength(Kislev, 30);
    const QSet<QString> allAdar14 = {"birthday adar 14", "memorial adar 14 old", "memorial adar 14 recent",
        "memorial adar 14 undated", "adar I 14", "adar II 14"};
    const struct {
        const char* what;
        HebrewDate date;
        bool memorialsInAdarI;
        // The complete set of labels, so a row selected in excess fails the case just as a missing
        // one does.
        QSet<QString> rows;
    } cases[] = {
        {"common-year Adar takes every Adar row", HebrewDate(14, 6, 5783), false, allAdar14},
        {"common-year Adar, setting on", HebrewDate(14, 6, 5783), true, allAdar14},
        {"Adar I: memorials after the cut-off", HebrewDate(14, 6, 5784), false, {"adar I 14", "memorial adar 14 recent"}},
        {"Adar II: the rest, birthdays and undated memorials", HebrewDate(14, 7, 5784), false,
            {"adar II 14", "birthday adar 14", "memorial adar 14 old", "memorial adar 14 undated"}},
        {"Adar I with memorials in Adar I", HebrewDate(14, 6, 5784), true,
            {"adar I 14", "memorial adar 14 old", "memorial adar 14 recent", "memorial adar 14 undated"}},
        {"Adar II with memorials in Adar I", HebrewDate(14, 7, 5784), true, {"adar II 14", "birthday adar 14"}},
        {"30 Adar I in a leap year", HebrewDate(30, 6, 5784), false, {"adar I 30"}},
        {"29 Adar II in a leap year", HebrewDate(29, 7, 5784), false, {"adar 29"}},
        {"29 of a short Cheshvan takes the 30th", HebrewDate(29, Cheshvan, shortCheshvan), false, {"cheshvan 30"}},
        {"29 of a full Cheshvan does not", HebrewDate(29, Cheshvan, fullCheshvan), false, {}},
        {"30 of a full Cheshvan", HebrewDate(30, Cheshvan, fullCheshvan), false, {"cheshvan 30"}},
        {"29 of a short Kislev takes the 30th", HebrewDate(29, Kislev, shortKislev), false, {"kislev 30"}},
        {"29 of a full Kislev does not", HebrewDate(29, Kislev, fullKislev), false, {}},
        {"30 of a full Kislev", HebrewDate(30, Kislev, fullKislev), false, {"kislev 30"}},
        {"leap-year Nisan is month 8", HebrewDate(15, 8, 5784), false, {"nisan 15", "once nisan 15 5784"}},
        {"common-year Nisan", HebrewDate(15, 7, 5783), false, {"nisan 15"}},
        {"one-time rows only in their year", HebrewDate(15, 8, 5787), false, {"nisan 15"}},
    };
    for (const auto& c : cases) {
        MemberPrefsFilterOptions options;
        options.memorialsInAdarI = c.memorialsInAdarI;
        EXPECT_EQ(selected(c.date, options), c.rows) << c.what;
    }
}

TEST_F(PersonalDatesFilterTest, EveryRecurringRowFallsOnceAYearAndOutsideCodesNever)
{
    // One-time rows and the mevarchim row are left out, since the first fall in one year only and
    // the second can fall several times a year.
    const QStringList recurring = {"birthday adar 14", "memorial adar 14 old", "memorial adar 14 recent",
        "memorial adar 14 undated", "adar I 14", "adar II 14", "adar I 30", "adar 29", "cheshvan 30", "kislev 30",
        "nisan 15"};
    // Common and leap years, with one whose Cheshvan is short and one whose Kislev is full, so
    // that the rows of a 30th meet both a month that has the day and one that lacks it.
    const int years[]
        = {5783, 5784, yearWithMonthLength(Cheshvan, 29), yearWithMonthLength(Kislev, 30), 5787, 5790};
    for (int year : years) {
        for (bool inAdarI : {false, true}) {
            QMap<QString, int> hits;
            MemberPrefsFilterOptions options;
            options.memorialsInAdarI = inAdarI;
            // Switched on so that the extra part of the filter is present too; it must not bring
            // in a recurring row a second time.
            options.withMevarchim = true;
            const int first = HebrewDayNumber(year, 1, 1);
            // The first day of the next year is the excluded end, so the loop covers the year
            // whatever its length.
            const int last = HebrewDayNumber(year + 1, 1, 1);
            for (int day = first; day < last; ++day)
                for (const QString& label : selected(HebrewDateOfDayNumber(day), options))
                    ++hits[label];
            for (const QString& label : recurring) {
                // One hit means the row is neither lost nor taken twice. "cheshvan 30", for
                // example, must come on the 30th of a full month or on the 29th of a short one,
                // but never on both in the same year.
                EXPECT_EQ(hits.value(label), 1) << label.toStdString() << " in " << year << " " << inAdarI;
            }
            // A label that was never selected has no entry in the map, and value then gives 0.
            EXPECT_EQ(hits.value("code 13"), 0);
            EXPECT_EQ(hits.value("code 0 with a day"), 0);
        }
    }
}

TEST_F(PersonalDatesFilterTest, MevarchimRowsOnlyWhenAskedAndOnlyOnShabbatMevarchim)
{
    // Both days are found by search from the start of 5785: one Shabbat that is mevarchim and one
    // that is not. The second shows that being a Shabbat is not enough.
    const HebrewDate mevarchim = firstShabbatFrom(HebrewDate(1, 1, 5785), IsShabbatMevarchim);
    const HebrewDate plainShabbat = firstShabbatFrom(HebrewDate(1, 1, 5785), [](HebrewDate d) {
        return !IsShabbatMevarchim(d);
    });
    MemberPrefsFilterOptions asked;
    asked.withMevarchim = true;
    EXPECT_TRUE(selected(mevarchim, asked).contains("mevarchim"));
    EXPECT_FALSE(selected(mevarchim, {}).contains("mevarchim"));
    EXPECT_FALSE(selected(plainShabbat, asked).contains("mevarchim"));
    // The day before is a Friday, and the option is on, so the weekday alone must keep the row
    // out.
    EXPECT_FALSE(selected(PrevHebrewDay(mevarchim), asked).contains("mevarchim")) << "a weekday";
}

TEST_F(PersonalDatesFilterTest, ReadingRowsMatchTheirShabbatThroughTheGroupWhateverTheirDate)
{
    // A Shabbat whose reading's group holds other codes (the same reading
    // joined to its neighbour or moved), and a row stored under one of them.
    const HebrewDate shabbat = firstShabbatFrom(HebrewDate(1, 1, 5785), [](HebrewDate d) {
        return ParashaCodeGroup(ParashaCodeOfHebrewDate(d, ParashaCombined), ParashaIsrael).size() > 1;
    });
    // The day's code comes from the combined reckoning while the group is taken for Israel, the
    // place that selected() uses by default.
    const int code = ParashaCodeOfHebrewDate(shabbat, ParashaCombined);
    // Stays -1 if the group holds no code besides the day's own; the assertion below then stops
    // the test before a preference is made from it. With several others the last one is kept.
    int stored = -1;
    for (int member : ParashaCodeGroup(code, ParashaIsrael))
        if (member != code)
            stored = member;
    ASSERT_GE(stored, 0);
    // The year 5000 belongs to no day tested here, so the row can be found only through its
    // preference.
    insert("reading", PersonalDates::ReadingPreference(stored), "", 5000, 0, 0);
    // A code different from the day's own: 1 when that is 0, otherwise 0. It also has to lie
    // outside the group for the result below to hold.
    insert("other reading", PersonalDates::ReadingPreference(code == 0 ? 1 : 0), "", 0, 0, 0);

    // The whole set is compared, so this Shabbat must also be a day on which no labelled row from
    // SetUp falls.
    EXPECT_EQ(selected(shabbat), QSet<QString> {"reading"});
    EXPECT_TRUE(selected(PrevHebrewDay(shabbat)).isEmpty()) << "never on a weekday";

}

// Rows of every month code, day, kind and one-time year that the filter can
// meet, with memorials dated on both sides of the Adar cut-offs.
class PersonalDatesFilterResultsTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        const QString dates[] = {"", "2020-06-01", "2023-01-01", "2024-03-01", "2026-01-01"};
        const qint64 prefs[] = {PersonalDates::Obligation, PersonalDates::Birthday, PersonalDates::WeddingAnniversary,
            PersonalDates::QueuePreference(1)};
        // Codes with no month of their own, such as 0 and 13, are included, so the filter is also
        // tried on rows it should pass over.
        const int months[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 30, 100};
        const QString years[] = {"NULL", "NULL", "NULL", "5784", "5786"};
        // Thousands of inserts share one transaction, as SQLite would otherwise commit each of
        // them separately, which is far slower.
        db->BeginTransaction();
        int n = 0;
        for (int month : months) {
            for (int day = 0; day <= 30; ++day) {
                // Five rows for each of 17 codes and 31 days make 2635. As n advances with kind, n
                // % 5 equals kind, so each year entry keeps its own date, while n / 5 grows by one
                // a day and changes the preference. For code 6 and day 14, n / 5 is 6 * 31 + 14 =
                // 200, and 200 % 4 = 0 gives all five rows Obligation.
                for (int kind = 0; kind < 5; ++kind, ++n)
                    run(QStringLiteral("insert into member_prefs (member_id, date, pref, hebyear, hebmonth, hebday) "
                                       "values(1, '%1', %2, %3, %4, %5)")
                            .arg(dates[n % 5])
                            .arg(prefs[(n / 5) % 4])
                            .arg(years[kind])
                            .arg(month)
                            .arg(day));
            }
        }
        // One row for each reading code from 0 to 122, without month or day, so these can be found
        // only by their preference.
        for (int code = 0; code < 123; ++code)
            run(QStringLiteral("insert into member_prefs (member_id, date, pref, hebmonth, hebday) "
                               "values(1, '', %1, 0, 0)")
                    .arg(PersonalDates::ReadingPreference(code)));
        db->CommitTransaction();
    }

    // The ids chosen on every day of the year, one line a day, as a digest.
    QString digestOfYear(int year, MemberPrefsFilterOptions options, int place)
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (int day = HebrewDayNumber(year, 1, 1); day < HebrewDayNumber(year + 1, 1, 1); ++day) {
            const QString filter = BuildMemberPrefsDateFilter(HebrewDateOfDayNumber(day), options, place);
            // Ordering by id keeps the digest the same whichever index SQLite uses to find the
            // rows.
            SQLite::Table rows = db->QueryTable(QStringLiteral("select id from member_prefs where ") + filter
                + QStringLiteral(" order by id"));
            QStringList ids;
            for (bool more = rows.ResetRow(); more; more = rows.NextRow())
                ids << rows.Value(0);
            // The day number opens each line, and a day without rows still adds its line, so a row
            // that moves to a neighbouring day changes the digest.
            hash.addData((QString::number(day) + u':' + ids.join(u',') + u'\n').toUtf8());
        }
        // The first 16 hex digits, 64 bits of the hash, are enough to notice a change and keep the
        // table of cases short.
        return QString::fromLatin1(hash.result().toHex().left(16));
    }
};

// The rows each day selects were read from this file before the filter was
// written as branches that an index can seek; they must never change.
TEST_F(PersonalDatesFilterResultsTest, EveryDayOfLeapAndCommonYearsSelectsTheSameRowsAsBefore)
{
    const struct {
        int year;
        bool memorialsInAdarI;
        bool withMevarchim;
        int place;
        // Depends on the row ids as well as on the filter, so adding, dropping or reordering rows
        // in SetUp changes it too. A mismatch names the year but not the day.
        const char* digest;
    } cases[] = {
        {5783, false, true, ParashaIsrael, "e2d46344b3e38151"},
        {5784, false, true, ParashaIsrael, "458610c1cd82a427"},
        {5784, true, false, ParashaAbroad, "a7962c37ebb8ecf0"},
        {5785, true, true, ParashaCombined, "e3d76b608e64abc1"},
        {5787, false, false, ParashaAbroad, "f1b9dbaa0d939f77"},
        {5790, true, true, ParashaIsrael, "a080a22d06c24644"},
    };
    for (const auto& c : cases) {
        MemberPrefsFilterOptions options;
        options.memorialsInAdarI = c.memorialsInAdarI;
        options.withMevarchim = c.withMevarchim;
        EXPECT_EQ(digestOfYear(c.year, options, c.place), QString::fromLatin1(c.digest)) << c.year;
    }
}

// Each part of the filter seeks its own rows: a part that only names the
// year would walk every recurring row of the file on every day.
TEST_F(PersonalDatesFilterResultsTest, EveryPartOfTheFilterSeeksAnIndex)
{
    const HebrewDate shabbatMevarchim = firstShabbatFrom(HebrewDate(1, 1, 5784), IsShabbatMevarchim);
    // These days bring out the different parts of the filter: both Adars of a leap year, the end
    // of a common Adar, the end of a short Cheshvan, a Shabbat mevarchim and a leap-year Nisan.
    const HebrewDate days[] = {HebrewDate(14, 6, 5784), HebrewDate(14, 7, 5784), HebrewDate(29, 6, 5783),
        HebrewDate(29, Cheshvan, yearWithMonthLength(Cheshvan, 29)), shabbatMevarchim, HebrewDate(15, 8, 5784)};
    for (const HebrewDate& day : days) {
        for (bool inAdarI : {false, true}) {
            MemberPrefsFilterOptions options;
            options.memorialsInAdarI = inAdarI;
            options.withMevarchim = true;
            const QString filter = BuildMemberPrefsDateFilter(day, options, ParashaIsrael);
            SQLite::Table plan = db->QueryTable(QStringLiteral("EXPLAIN QUERY PLAN select * from member_prefs where ")
                + filter);
            // An empty plan stops the test here; the do loop then reads the row already reached
            // before it moves on.
            ASSERT_TRUE(plan.ResetRow());
            int byKind = 0;
            do {
                const QString step = plan.Value(QStringLiteral("detail"));
                SCOPED_TRACE(step.toStdString() + " on " + filter.toStdString());
                // SQLite's plan says SCAN where it walks through a whole table or index, and
                // SEARCH where it seeks.
                EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN")));
                if (step.contains(QStringLiteral("hebyear=?")))
                    EXPECT_TRUE(step.contains(QStringLiteral("hebyear=? AND hebmonth=? AND hebday=?")));
                // Adds 1 for a step that seeks by preference alone and 0 for the others.
                byKind += step.contains(QStringLiteral("(pref=?)"));
            } while (plan.NextRow());
            // Only the reading rows are sought by their kind, one reading each.
            EXPECT_EQ(byKind, filter.count(QStringLiteral("member_prefs.pref = -")));
        }
    }
}

// Each day's rows handed out from one query over a run of days are the rows
// that the day's own query selects, in the order that query gives them: a
// year is read whole, a few weeks seek their days.
TEST_F(PersonalDatesFilterResultsTest, ARunOfDaysReadOnceGivesEachDayItsOwnRowsInTheirOrder)
{
    // A one-time row on the Shabbat of its own reading (two parts select it),
    // and rows without a kind or a civil date.
    const HebrewDate shabbat = firstShabbatFrom(HebrewDate(1, 1, 5784), [](HebrewDate) { return true; });
    // 1 Tishrei 5784 is itself a Shabbat, so the search above ends on its first day.
    const int reading = ParashaCodeOfHebrewDate(shabbat, ParashaCombined, false);
    // This row matches both by its reading and by its full date, yet must be handed out once. Its
    // civil date is NULL, unlike the empty text in the grid.
    run(QStringLiteral("insert into member_prefs (member_id, date, pref, hebyear, hebmonth, hebday) "
                       "values(1, NULL, %1, %2, %3, %4)")
            .arg(PersonalDates::ReadingPreference(reading))
            .arg(shabbat.year)
            .arg(shabbat.month)
            .arg(shabbat.day));
    run("insert into member_prefs (member_id, date, pref, hebyear, hebmonth, hebday) values(1, NULL, 0, NULL, 6, 14)");
    run("insert into member_prefs (member_id, date, pref, hebyear, hebmonth, hebday) values(1, '', NULL, NULL, 6, 14)");
    // The doubled quote stores the text x'y, which is no date and contains a quote, so the key
    // columns must carry such a value through unchanged.
    run("insert into member_prefs (member_id, date, pref, hebyear, hebmonth, hebday) values(1, 'x''y', 0, NULL, 6, 15)");

    const int cheshvan29 = yearWithMonthLength(Cheshvan, 29);
    // Long runs and short ones, some across a new year or from one Adar into the next, and one of
    // a single day.
    const struct {
        HebrewDate first, last;
        bool memorialsInAdarI;
        bool withMevarchim;
        int place;
    } runs[] = {
        {HebrewDate(1, 1, 5784), HebrewDate(29, 13, 5784), false, true, ParashaIsrael},
        {HebrewDate(25, 12, 5782), HebrewDate(10, 2, 5784), true, true, ParashaAbroad},
        {HebrewDate(1, 1, 5787), HebrewDate(29, 12, 5787), true, false, ParashaCombined},
        {HebrewDate(10, 6, 5784), HebrewDate(3, 7, 5784), false, true, ParashaIsrael},
        {HebrewDate(20, 5, 5784), HebrewDate(29, 6, 5784), false, true, ParashaAbroad}, // the usual weeks ahead
        {HebrewDate(1, 12, 5783), HebrewDate(20, 2, 5784), true, true, ParashaIsrael}, // across a new year
        {HebrewDate(10, 6, 5784), HebrewDate(16, 6, 5784), true, false, ParashaAbroad},
        {HebrewDate(20, 6, 5783), HebrewDate(8, 7, 5783), false, false, ParashaIsrael},
        {HebrewDate(25, Cheshvan, cheshvan29), HebrewDate(2, Kislev, cheshvan29), false, true, ParashaIsrael},
        {shabbat, shabbat, false, true, ParashaIsrael},
    };
    for (const auto& r : runs) {
        MemberPrefsFilterOptions options;
        options.memorialsInAdarI = r.memorialsInAdarI;
        options.withMevarchim = r.withMevarchim;
        // One object serves the whole run: the condition, the rows added and the days asked about
        // must share the same options and place.
        MemberPrefsOfDays days(options, r.place);
        const QString condition = days.RangeCondition(r.first, r.last);
        // The columns come from the class itself, and Add gets them complete and in that order.
        // The first is the id, which is compared with the ids of the one-day query below.
        SQLite::Table read = db->QueryTable(
            QStringLiteral("select ") + MemberPrefsOfDays::KeyColumns() + " from member_prefs where " + condition);
        QStringList readIds;
        for (bool more = read.ResetRow(); more; more = read.NextRow()) {
            QStringList keys;
            for (int c = 0; c < read.GetColumnCount(); ++c)
                keys << read.Value(c);
            // The size before the append is the row's index: the first row gets 0, the second 1.
            // Appending the id first would shift every index by one.
            days.Add(keys, int(readIds.size()));
            readIds << read.Value(0);
        }
        // The end is tested after the comparison, so the last day is checked too and a run of one
        // day is checked once.
        for (HebrewDate day = r.first;; day = NextHebrewDay(day)) {
            // There is no "order by" here on purpose of the comparison: the order in which this
            // query returns its rows is the one RowsOn has to reproduce.
            SQLite::Table own = db->QueryTable(QStringLiteral("select id from member_prefs where ")
                + BuildMemberPrefsDateFilter(day, options, r.place));
            QStringList expected;
            for (bool more = own.ResetRow(); more; more = own.NextRow())
                expected << own.Value(0);
            QStringList handedOut;
            // An index outside the list gives an empty text instead of stopping the program, and
            // then shows up as a difference below.
            for (int index : days.RowsOn(day))
                handedOut << readIds.value(index);
            // Lists are compared, not sets, so a row handed out twice or in another place fails as
            // well.
            EXPECT_EQ(handedOut, expected) << day.day << '/' << day.month << '/' << day.year;
            if (day >= r.last)
                break;
        }
    }
}

// The usual suggestion looks a few weeks ahead: its one query seeks those
// weeks' days and their readings, and leaves the rest of the year unread.
TEST_F(PersonalDatesFilterResultsTest, AFewWeeksReadOnlyTheirOwnDays)
{
    const HebrewDate first(1, 1, 5785), last(10, 2, 5785); // Tishrei and the start of Cheshvan
    MemberPrefsFilterOptions options;
    options.withMevarchim = true;
    // Only the condition is needed here, so the object can be a temporary with no rows added.
    const QString condition = MemberPrefsOfDays(options, ParashaIsrael).RangeCondition(first, last);
    SQLite::Table plan = db->QueryTable(QStringLiteral("EXPLAIN QUERY PLAN select * from member_prefs where ") + condition);
    for (bool more = plan.ResetRow(); more; more = plan.NextRow())
        EXPECT_FALSE(plan.Value(QStringLiteral("detail")).startsWith(QStringLiteral("SCAN")))
            << plan.Value(QStringLiteral("detail")).toStdString();
    SQLite::Table read = db->QueryTable(QStringLiteral("select hebmonth, hebday, pref from member_prefs where ") + condition);
    int rows = 0;
    for (bool more = read.ResetRow(); more; more = read.NextRow(), ++rows) {
        const int month = read.Value(0).toInt();
        const int day = read.Value(1).toInt();
        // A preference at or below that of reading code 0 counts as a reading row, which has no
        // month or day to check.
        const bool reading = read.Value(2).toLongLong() <= PersonalDates::ReadingPreference(0);
        // Rows of the whole of Tishrei may be read, since the run covers that month, but of
        // Cheshvan only up to day 10. The mevarchim rows are allowed because the option is on.
        EXPECT_TRUE(reading || month == 1 || (month == 2 && day <= 10) || month == PersonalDates::MevarchimMonth)
            << month << '/' << day;
    }
    // Without this the loop above would also pass on a condition that reads nothing.
    EXPECT_GT(rows, 0);
}

} // namespace
