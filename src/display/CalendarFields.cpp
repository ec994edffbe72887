/*
 * Computes the texts of the 28 calendar fields for one day and puts them into RTF in place of
 * their bracketed numbers. ComputeCalendarFieldTexts fills the array from the times of day, the
 * reading, the dates and the events. SubstituteCalendarFields then finds the references, reads
 * their numbers with referenceNumber and inserts the values escaped by RtfFieldText. The two
 * halves share only the array, so one computation can serve many texts.
 */
#include "display/CalendarFields.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/DafYomi.h"
#include "calendar/DayEvents.h"
#include "calendar/HebrewDateText.h"
#include "calendar/NewMonth.h"
#include "calendar/TimesOfDay.h"
#include "calendar/WeeklyReadings.h"

#include <cstring>

namespace {

// The time-of-day switch behind each of the fields 0 to 22.
constexpr int kTimeKinds[] = {1, 2, 3, 10, 18, 6, 8, 11, 14, 16, 4, 7, 9, 12, 15, 17, 20, 5, 13, 23, 19, 21, 22};
// These follow the 23 times and fill the array up to its last index, 27.
constexpr int kParasha = 23, kDafYomi = 24, kHebrewDate = 25, kCivilDate = 26, kEvents = 27;

// Every time the fields can show is computed, candle lighting included.
TimesOfDaySettings everyTime(TimesOfDaySettings methods)
{
    // Writes the switches as one run of SwitchCount integers, so in the settings they must stay
    // adjacent and begin with flagBreakOfDawn. The settings come by value, so the caller's
    // switches do not change.
    int32_t* first = &methods.flagBreakOfDawn;
    for (int i = 0; i < TimesOfDaySettings::SwitchCount; ++i)
        first[i] = 1;
    return methods;
}

QString eventsText(const CalendarFieldDay& day, HebrewDate hebrew)
{
    QString text;
    const QStringList events = GetDayEventTexts(day.english, day.place, day.date).texts;
    // At most five events are listed; the molad line comes on top of them. Each line begins with
    // its break, so a text that is not empty starts with one.
    for (int i = 0; i < events.size() && i < 5; ++i)
        text += QStringLiteral("\r\n") + events[i];
    if (const QString molad = MevarchimMoladText(day.english, hebrew); !molad.isEmpty())
        text += (day.english ? QStringLiteral("\r\nShabbat Mevarchim: ") : QStringLiteral("\r\nשבת מברכים: ")) + molad;
    return text;
}

// The number of a reference as the C library reads it: leading blanks and a
// sign, digits up to the first other character, none giving 0.
long referenceNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long value = 0;
    // The cap keeps a long run of digits from overflowing, and the capped number is still far
    // outside the fields.
    for (; i < text.size() && text[i].isDigit() && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), 1000000L);
    return negative ? -value : value;
}

} // namespace

CalendarFieldTexts ComputeCalendarFieldTexts(const CalendarFieldDay& day)
{
    CalendarFieldTexts fields;
    const VekLocation& where = day.location;
    const TimesOfDayList times = ComputeTimesOfDay(day.date,
        TimeZoneOffsetSeconds(where.distance, day.vek.bDaylightSaving != 0, day.vek.iDaylightSaving),
        everyTime(day.vek.timesOfDaySettings), where.candle_dif, where.refraction,
        TimesHolidayOfCivilDate(day.date, day.place), where.latitude, where.longitude,
        day.vek.bCalcHeights ? where.height : 0);
    for (const TimeOfDayEntry& entry : times) {
        for (int field = 0; field < int(std::size(kTimeKinds)); ++field) {
            // Switch number 10, for instance, is fourth in the table and fills field 3. A time
            // missing from the list leaves its field empty.
            if (kTimeKinds[field] == entry.switchNumber)
                fields[field] = entry.text;
        }
    }
    const HebrewDate hebrew = CivilToHebrew(day.date);
    const char16_t* reading = ParashaNameOfCivilDate(day.date, day.english, day.place);
    fields[kParasha] = reading ? QString::fromUtf16(reading) : QString();
    fields[kDafYomi] = DafYomiText(day.english, day.date);
    fields[kHebrewDate] = FormatHebrewDate(hebrew);
    fields[kCivilDate] = FormatCivilDate(day.date);
    fields[kEvents] = eventsText(day, hebrew);
    return fields;
}

QString RtfFieldText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the \n that follows writes the break
        if (c == u'\\' || c == u'{' || c == u'}')
            out += QLatin1Char('\\') + QChar(c);
        else if (c == u'\n' || c == u'\r')
            out += QLatin1String("\\line ");
        else if (c < 0x80)
            out += QChar(c);
        else
            out += QStringLiteral("\\u%1?").arg(int(int16_t(c)));
    }
    return out;
}

QString SubstituteCalendarFields(const QString& rtf, const CalendarFieldTexts& fields, bool* replaced)
{
    QString text = rtf;
    bool any = false;
    qsizetype scan = 0;
    while (true) {
        const qsizetype run = text.indexOf(u'[', scan);
        if (run < 0)
            break;
        qsizetype after = run;
        while (after < text.size() && text[after] == u'[')
            ++after;
        scan = after;
        // "[[5]" is left alone, while "[[[5]" keeps two brackets and has its "[5]" replaced.
        if ((after - run) % 2 == 0)
            continue;
        const qsizetype close = text.indexOf(u']', after);
        // With no "]" from here on, no later reference can be closed either.
        if (close < 0)
            break;
        // An empty reference "[]" reads as 0 and so shows field 0.
        const long number = referenceNumber(QStringView(text).mid(after, close - after));
        // The scan goes on right after the brackets, not after the "]", so in "[99[3]" the inner
        // "[3]" is still replaced.
        if (number < 0 || number >= kCalendarFieldCount)
            continue;
        const QString value = RtfFieldText(fields[std::size_t(number)]);
        const qsizetype open = after - 1;
        text.replace(open, close + 1 - open, value);
        // Continues behind the inserted value, so brackets inside a field's text are not taken for
        // references.
        scan = open + value.size();
        any = true;
    }
    if (replaced)
        *replaced = any;
    return text;
}
