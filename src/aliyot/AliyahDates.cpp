#include "aliyot/AliyahDates.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "calendar/WeeklyReadings.h"

#include <QDate>
#include <QRegularExpression>

namespace {
constexpr int kSaturday = 7;
// Far enough for any run of days between Shabbatot and holidays.
constexpr int kMaxSteps = 8;
} // namespace

bool IsHonoursDay(CivilDate date, int place)
{
    return CivilWeekday(date) == kSaturday || IsYomTov(CivilToHebrew(date), place);
}

CivilDate LatestHonoursDay(CivilDate today, int place)
{
    CivilDate day = today;
    for (int i = 0; i < kMaxSteps && !IsHonoursDay(day, place); ++i)
        day = PrevCivilDay(day);
    return day;
}

CivilDate StepHonoursDay(CivilDate from, bool forward, int place)
{
    CivilDate day = from;
    for (int i = 0; i < kMaxSteps; ++i) {
        day = forward ? NextCivilDay(day) : PrevCivilDay(day);
        if (IsHonoursDay(day, place))
            break;
    }
    return day;
}

std::optional<CivilDate> ParseTypedCivilDate(const QString& text, int formatCode)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,4})\\s*[/.-]\\s*(\\d{1,4})\\s*[/.-]\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int a = match.captured(1).toInt(), b = match.captured(2).toInt(), c = match.captured(3).toInt();
    int day = a, month = b, year = c;
    if (formatCode == 10 || formatCode == 11) {
        month = a;
        day = b;
    } else if (formatCode == 20 || formatCode == 21) {
        year = a;
        day = c;
    }
    if (year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return CivilDate(day, month, year);
}

QString HonoursDayName(HebrewDate date, CivilDate civil, int place, bool english)
{
    if (CivilWeekday(civil) == kSaturday)
        return QString::fromUtf16(ParashaNameOfHebrewDate(date, english, place));
    if (IsYomTov(date, place))
        if (const char16_t* name = YomTovNameOfHebrewDate(date, place, english))
            return QString::fromUtf16(name);
    return QString();
}
