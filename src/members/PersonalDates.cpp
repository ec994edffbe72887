#include "members/PersonalDates.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/NewMonth.h"
#include "calendar/WeeklyReadings.h"
#include "platform/FormatC.h"

#include <QStringList>

namespace {

constexpr int Cheshvan = 2;
constexpr int Kislev = 3;
constexpr int CommonAdar = 6;
using PersonalDates::AdarI;
using PersonalDates::AdarII;

// Memorials of a common-year Adar dated after this day (within about the
// last year) fall in Adar I, older ones in Adar II: one Hebrew year and two
// months before the date, which lands on the same day of Tevet.
CivilDate adarCutoff(HebrewDate date)
{
    return HebrewToCivil(PrevHebrewMonth(PrevHebrewMonth(AddHebrewYears(date, -1))));
}

QString cutoffText(CivilDate c) { return FormatC("'%0.4d-%0.2d-%0.2d'", int(c.year), int(c.month), int(c.day)); }

// The filter is a list of branches joined by OR, each of which names the
// columns of an index in full: SQLite then seeks each branch on its own. A
// condition shared by several branches and factored out ("hebyear IS NULL AND
// (a OR b)") would make it walk every recurring row of the file instead. The
// kind of a memorial is written "+pref" so that no branch seeks by kind, which
// thousands of rows share.
QString monthDay(int month, int day)
{
    return FormatC("member_prefs.hebmonth=%d AND member_prefs.hebday=%d", month, day);
}

// Recurring rows of a common year, or of Tishrei to Shevat of a leap year.
QStringList commonBranches(HebrewDate date, bool leap)
{
    const int d = date.day;
    QStringList branches = {monthDay(date.month, d)};
    if (date.month == Cheshvan && d == 29 && HebrewMonthLength(date.year, Cheshvan) == 29)
        branches << monthDay(Cheshvan, 30);
    if (date.month == Kislev && d == 29 && HebrewMonthLength(date.year, Kislev) == 29)
        branches << monthDay(Kislev, 30);
    if (!leap && date.month == CommonAdar) {
        // Adar itself is the first branch already.
        branches << monthDay(AdarI, d) << monthDay(AdarII, d);
        if (d == 29)
            branches << monthDay(AdarI, 30);
    }
    return branches;
}

QString memorialsOfAdar(int day, const char* datedAs, HebrewDate date)
{
    return monthDay(CommonAdar, day) + FormatC(" AND +member_prefs.pref = 0 AND member_prefs.date %s ", datedAs)
        + cutoffText(adarCutoff(date));
}

QStringList adarIBranches(HebrewDate date, bool memorialsInAdarI)
{
    const int d = date.day;
    QStringList branches = {monthDay(AdarI, d)};
    if (memorialsInAdarI)
        branches << monthDay(CommonAdar, d) + QStringLiteral(" AND +member_prefs.pref = 0");
    else
        branches << memorialsOfAdar(d, ">", date);
    return branches;
}

QStringList adarIIBranches(HebrewDate date, bool memorialsInAdarI)
{
    const int d = date.day;
    QStringList branches = {monthDay(AdarII, d), monthDay(CommonAdar, d) + QStringLiteral(" AND member_prefs.pref <> 0")};
    if (!memorialsInAdarI)
        branches << memorialsOfAdar(d, "<", date);
    return branches;
}

QStringList recurringBranches(HebrewDate date, bool memorialsInAdarI)
{
    const bool leap = IsHebrewLeapYear(date.year);
    if (!leap || date.month <= 5)
        return commonBranches(date, leap);
    if (date.month == 6)
        return adarIBranches(date, memorialsInAdarI);
    if (date.month == 7)
        return adarIIBranches(date, memorialsInAdarI);
    return {monthDay(date.month - 1, date.day)};
}

// Reading rows match on every Shabbat whose reading group holds their code,
// whatever their date columns say.
QStringList readingBranches(HebrewDate date, int place)
{
    const int code = ParashaCodeOfHebrewDate(date, ParashaCombined, false);
    QStringList branches;
    for (int member : ParashaCodeGroup(code, place))
        branches << FormatC("member_prefs.pref = %d", -100 - member);
    return branches;
}

} // namespace

int PersonalDates::EncodeRecurringMonth(HebrewDate date)
{
    if (!IsHebrewLeapYear(date.year) || date.month <= 5)
        return date.month;
    if (date.month == 6)
        return AdarI;
    if (date.month == 7)
        return AdarII;
    return date.month - 1;
}

int PersonalDates::DecodeRecurringMonth(int code, int year)
{
    const bool leap = IsHebrewLeapYear(year);
    if (code >= 1 && code <= 5)
        return code;
    if (code == CommonAdar || code == AdarII)
        return leap ? 7 : 6;
    if (code == AdarI)
        return 6;
    if (code >= 7 && code <= 12)
        return leap ? code + 1 : code;
    return 0;
}

QString BuildMemberPrefsDateFilter(HebrewDate date, MemberPrefsFilterOptions options)
{
    return BuildMemberPrefsDateFilter(date, options, GetParashaMode());
}

QString BuildMemberPrefsDateFilter(HebrewDate date, MemberPrefsFilterOptions options, int place)
{
    const bool shabbat = IsHebrewShabbat(date);
    QStringList recurring = recurringBranches(date, options.memorialsInAdarI);
    if (options.withMevarchim && shabbat && IsShabbatMevarchim(date))
        recurring << monthDay(PersonalDates::MevarchimMonth, 0);
    QStringList branches;
    for (const QString& branch : recurring)
        branches << QStringLiteral("(member_prefs.hebyear IS NULL AND ") + branch + u')';
    branches << FormatC("(member_prefs.hebyear=%d AND member_prefs.hebmonth=%d AND member_prefs.hebday=%d)",
        int(date.year), int(date.month), int(date.day));
    if (shabbat) {
        for (const QString& branch : readingBranches(date, place))
            branches << u'(' + branch + u')';
    }
    return u'(' + branches.join(QStringLiteral(" OR ")) + u')';
}
