/*
 * Turns typed text into a Hebrew date that the date fields accept, or into the words that refuse
 * it. ReadFieldHebrewDate parses the text, converts the result to its civil day and replaces a day
 * outside the fields' range with a fault. The typed reader and the refusal text both go through
 * it, so what is refused and what is explained follow the same rules. Each fault ends as a
 * translation key, which the balloon shows with the hint on how to type a date.
 */
#include "ui/TypedHebrewDate.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateParser.h"
#include "core/LanguageDocument.h"
#include "ui/DateRefusalBalloon.h"

#include <QLineEdit>

namespace {

// A year of four digits before the era is no Hebrew year anyone means:
// a civil year typed where the Hebrew one belongs ("2025").
constexpr int kFirstCivilYearTyped = 1000;

// The default also serves NotADate, which ReadFieldHebrewDate gives for a day out of range, so a
// fault without a case here still gets general words.
QString faultKey(HebrewDateFault fault)
{
    switch (fault) {
    case HebrewDateFault::NoDay:
        return QStringLiteral("HEBREW_DATE_NO_DAY");
    case HebrewDateFault::DayNotNumeral:
        return QStringLiteral("HEBREW_DATE_DAY_NOT_NUMERAL");
    case HebrewDateFault::NoMonth:
        return QStringLiteral("HEBREW_DATE_NO_MONTH");
    case HebrewDateFault::NoYear:
        return QStringLiteral("HEBREW_DATE_NO_YEAR");
    case HebrewDateFault::YearNotNumeral:
        return QStringLiteral("HEBREW_DATE_YEAR_NOT_NUMERAL");
    case HebrewDateFault::YearNotWhole:
        return QStringLiteral("HEBREW_DATE_YEAR_NOT_WHOLE");
    case HebrewDateFault::NoSuchDay:
        return QStringLiteral("HEBREW_DATE_NO_SUCH_DAY");
    case HebrewDateFault::CivilYear:
        return QStringLiteral("HEBREW_DATE_CIVIL_YEAR");
    case HebrewDateFault::WholeCivilDate:
        return QStringLiteral("HEBREW_DATE_IS_CIVIL");
    case HebrewDateFault::WordsAfterYear:
        return QStringLiteral("HEBREW_DATE_WORDS_AFTER_YEAR");
    default:
        return QStringLiteral("HEBREW_DATE_NOT_READ");
    }
}

} // namespace

bool IsFieldDate(CivilDate date) { return !(date < kFirstFieldDate) && !(kLastFieldDate < date); }

HebrewDateReading ReadFieldHebrewDate(QStringView text)
{
    const HebrewDateReading read = ReadHebrewDate(text);
    if (!read.ok())
        return read;
    const CivilDate civil = HebrewToCivil(read.date);
    // 2025 in digits is at least 1000 and gives CivilYear; 85 stays below and gives YearNotWhole.
    if (civil < kFirstFieldDate && read.yearInDigits)
        return RefusedHebrewDate(
            read.date.year >= kFirstCivilYearTyped ? HebrewDateFault::CivilYear : HebrewDateFault::YearNotWhole);
    // A year in letters reads only when written whole.
    if (civil < kFirstFieldDate)
        return RefusedHebrewDate(HebrewDateFault::NotADate);
    if (kLastFieldDate < civil)
        return RefusedHebrewDate(HebrewDateFault::NotADate);
    return read;
}

std::optional<HebrewDate> ReadTypedHebrewDate(QStringView text)
{
    const HebrewDateReading read = ReadFieldHebrewDate(text);
    return read.ok() ? std::optional<HebrewDate>(read.date) : std::nullopt;
}

QString HebrewDateRefusalText(QStringView text)
{
    const QString global = QStringLiteral("Global");
    return Translate(global, faultKey(ReadFieldHebrewDate(text).fault)) + u' '
        + Translate(global, QStringLiteral("HEBREW_DATE_HOW_TO_TYPE"));
}

void RefuseTypedHebrewDate(QWidget* field)
{
    // A field that is no line edit gives null here and is refused with the words for an empty
    // text.
    auto* edit = qobject_cast<QLineEdit*>(field);
    ShowDateRefusal(field, HebrewDateRefusalText(edit ? edit->text().trimmed() : QString()));
}
