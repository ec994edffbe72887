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

QString plainMonthClause(int month, int day)
{
    return FormatC("(member_prefs.hebmonth=%d AND member_prefs.hebday=%d)", month, day);
}

// Recurring rows of a common year, or of Tishrei to Shevat of a leap year.
QString commonClause(HebrewDate date, bool leap)
{
    const int d = date.day;
    QString text = plainMonthClause(date.month, d);
    if (date.month == Cheshvan && d == 29 && HebrewMonthLength(date.year, Cheshvan) == 29)
        text += QStringLiteral(" OR (member_prefs.hebmonth=2 AND member_prefs.hebday=30)");
    if (date.month == Kislev && d == 29 && HebrewMonthLength(date.year, Kislev) == 29)
        text += QStringLiteral(" OR (member_prefs.hebmonth=3 AND member_prefs.hebday=30)");
    if (!leap && date.month == CommonAdar) {
        text += FormatC(" OR ((member_prefs.hebmonth=6 OR member_prefs.hebmonth=20 OR member_prefs.hebmonth=30) AND "
                        "member_prefs.hebday=%d)",
            d);
        if (d == 29)
            text += QStringLiteral(" OR (member_prefs.hebmonth=20 AND member_prefs.hebday=30)");
    }
    return text;
}

QString adarIClause(HebrewDate date, bool memorialsInAdarI)
{
    const int d = date.day;
    QString text = FormatC("(member_prefs.hebmonth = 20 AND member_prefs.hebday = %d", d);
    if (memorialsInAdarI)
        return text + FormatC(" OR member_prefs.pref = 0 AND member_prefs.hebmonth = 6 AND member_prefs.hebday = %d)", d);
    return text
        + FormatC(" OR member_prefs.pref = 0 AND member_prefs.hebmonth = 6 AND member_prefs.hebday = %d AND "
                  "member_prefs.date > ",
            d)
        + cutoffText(adarCutoff(date)) + u')';
}

QString adarIIClause(HebrewDate date, bool memorialsInAdarI)
{
    const int d = date.day;
    QString text = FormatC("(member_prefs.hebmonth = 30 AND member_prefs.hebday = %d OR member_prefs.pref <> 0 AND "
                           "member_prefs.hebmonth = 6 AND member_prefs.hebday = %d",
        d, d);
    if (memorialsInAdarI)
        return text + u')';
    return text
        + FormatC(" OR member_prefs.pref = 0 AND member_prefs.hebmonth = 6 AND member_prefs.hebday = %d AND "
                  "member_prefs.date < ",
            d)
        + cutoffText(adarCutoff(date)) + u')';
}

QString recurringClause(HebrewDate date, bool memorialsInAdarI)
{
    const bool leap = IsHebrewLeapYear(date.year);
    if (!leap || date.month <= 5)
        return commonClause(date, leap);
    if (date.month == 6)
        return adarIClause(date, memorialsInAdarI);
    if (date.month == 7)
        return adarIIClause(date, memorialsInAdarI);
    return plainMonthClause(date.month - 1, date.day);
}

// Reading rows match on every Shabbat whose reading group holds their code,
// whatever their date columns say.
QString readingClause(HebrewDate date, int place)
{
    const int code = ParashaCodeOfHebrewDate(date, ParashaCombined, false);
    QStringList pieces;
    for (int member : ParashaCodeGroup(code, place))
        pieces << FormatC(" member_prefs.pref = %d", -100 - member);
    if (pieces.isEmpty())
        return QString(); // "OR ()" would make the caller's whole query fail
    return QStringLiteral(" OR (") + pieces.join(QStringLiteral(" OR ")) + u')';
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
    QString text = QStringLiteral("((member_prefs.hebyear IS NULL AND (");
    text += recurringClause(date, options.memorialsInAdarI);
    if (options.withMevarchim && shabbat && IsShabbatMevarchim(date))
        text += FormatC(" OR (member_prefs.hebmonth=%d AND member_prefs.hebday=0)", PersonalDates::MevarchimMonth);
    text += FormatC("))OR (member_prefs.hebyear=%d AND member_prefs.hebmonth=%d AND member_prefs.hebday=%d)",
        int(date.year), int(date.month), int(date.day));
    if (shabbat)
        text += readingClause(date, place);
    return text + u')';
}
