#include "calendar/NewMonth.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/VekLocaleBase.h"

#include <optional>

namespace {

// The date's Shabbat: the date itself or the next Shabbat; none at the end of
// the calendar.
std::optional<HebrewDate> shabbatOfWeek(HebrewDate date)
{
    while (!IsHebrewShabbat(date)) {
        if (date == kLastHebrewDate)
            return std::nullopt;
        date = NextHebrewDay(date);
    }
    return date;
}

// The first day of Rosh Chodesh in the seven days after a Shabbat.
std::optional<HebrewDate> blessedRoshChodesh(HebrewDate date)
{
    auto day = shabbatOfWeek(date);
    if (!day)
        return std::nullopt;
    for (int i = 0; i < 7; ++i) {
        day = NextHebrewDay(*day);
        if (RoshChodeshDay(*day) == 1)
            return day;
    }
    return std::nullopt;
}

// The parts after the minute as announced: none said when there are none,
// and one part in the singular.
QString chalakimText(bool english, int chalakim)
{
    if (chalakim == 0)
        return QString();
    if (english)
        return chalakim == 1 ? QStringLiteral(" and 1 chelek") : QStringLiteral(" and %1 chalakim").arg(chalakim);
    return chalakim == 1 ? QStringLiteral(" \u05D5- 1 \u05D7\u05DC\u05E7")
                         : QStringLiteral(" \u05D5- %1 \u05D7\u05DC\u05E7\u05D9\u05DD").arg(chalakim);
}

} // namespace

QString MoladText(bool english, HebrewDate date)
{
    if (date.day == 30)
        date = NextHebrewDay(date);
    const Molad molad = MoladOfMonths(MonthsBeforeHebrewYear(date.year) + date.month - 1);
    const int hourOfDay = molad.hourOfDay(); // counted from six in the evening
    const int minutes = molad.partsOfHour / 18;
    const int chalakim = molad.partsOfHour % 18;
    const int weekday = molad.weekday - 1; // 0 Sunday
    const VekLocaleBase& locale = VekLocale(english);
    const QString partOfDay = QString::fromUtf16(locale.PartOfDayNames()[(hourOfDay + 3) / 6]);
    const int clockHour = (hourOfDay + 5) % 12 + 1;
    const QString month = HebrewMonthName(date.year, date.month, english);
    if (english) {
        return QString::asprintf("Molad %ls of %ls, %ls, %02d:%02d O'Clock",
                   qUtf16Printable(locale.NumberText(weekday + 1, 0)), qUtf16Printable(month),
                   qUtf16Printable(partOfDay), clockHour, minutes)
            + chalakimText(true, chalakim);
    }
    return QString::asprintf("\u05DE\u05D5\u05DC\u05D3 %ls %ls %lc' \u05E9\u05E2\u05D4 %02d:%02d",
               qUtf16Printable(month), qUtf16Printable(partOfDay), char16_t(0x05D0 + weekday), clockHour, minutes)
        + chalakimText(false, chalakim);
}

int RoshChodeshDay(HebrewDate date)
{
    if (date.day == 30)
        return 1;
    if (date.day != 1 || date.month == 1)
        return 0;
    return HebrewMonthLength(date.year, date.month - 1) == 29 ? 1 : 2;
}

bool IsShabbatMevarchim(HebrewDate date) { return blessedRoshChodesh(date).has_value(); }

QString MevarchimMoladText(bool english, HebrewDate date)
{
    const auto roshChodesh = blessedRoshChodesh(date);
    if (!roshChodesh)
        return QString();
    return MoladText(english, AddHebrewDays(*roshChodesh, 2));
}
