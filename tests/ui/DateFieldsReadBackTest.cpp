// Every day a date field can show, as the field writes it, reads back as the
// same day from the field: the civil mask in each order, the Hebrew text in
// both languages. A field that refused its own text would refuse the day it
// showed on the next save.
#include "AppFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateReading.h"
#include "calendar/HebrewDateText.h"
#include "ui/CEditDate.h"
#include "ui/TypedHebrewDate.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

struct MaskLayout {
    int order;
    char separator;
};
constexpr MaskLayout kMaskLayouts[] = {{0, '/'}, {0, '-'}, {1, '/'}, {1, '-'}, {2, '/'}, {2, '-'}};

// Each year of the fields on its months' first and last days (every year
// and every month's length as the mask writes them), and every day of the
// years where the calendar's rules change; the first few that do not read
// back.
QStringList civilDaysNotReadBack(const DateLayout& layout)
{
    QStringList wrong;
    const auto check = [&](CivilDate day) {
        const QString shown = layout.format(day.day, day.month, day.year);
        const CivilDateReading read = ReadCivilDate(shown, layout.partsOrder());
        if ((!read.ok() || read.date() != day) && wrong.size() < 10)
            wrong << shown;
    };
    for (int year = kFirstFieldDate.year; year <= kLastFieldDate.year; ++year)
        for (int month = 1; month <= 12; ++month) {
            check(CivilDate(1, month, year));
            check(CivilDate(CivilMonthLength(year, month), month, year));
        }
    for (const int year : {1000, 1500, 1582, 1600, 1900, 2000, 2024, 2025, 9999})
        for (CivilDate day(1, 1, year); day.year == year; day = NextCivilDay(day))
            check(day);
    return wrong;
}

TEST(DateFieldsReadBack, EveryDayTheCivilMaskShowsReadsBackInEachLayout)
{
    for (const MaskLayout& m : kMaskLayouts) {
        SCOPED_TRACE(std::string("order ") + std::to_string(m.order) + " " + m.separator);
        EXPECT_EQ(civilDaysNotReadBack(DateLayout::forOrder(m.order, QLatin1Char(m.separator))), QStringList());
    }
}

// Beyond the fields' days the mask would show a year that is not four
// digits; the first and last days, and the whole-thousand Hebrew years, go
// through the real edit as the windows fill it.
TEST(DateFieldsReadBack, TheEditReadsBackTheDaysItShows)
{
    const CivilDate days[] = {kFirstFieldDate, kLastFieldDate, {10, 10, 1239}, {30, 9, 2239}, {26, 9, 6239},
        {15, 10, 1582}, {4, 10, 1582}, {29, 2, 1500}, {29, 2, 2024}};
    for (const MaskLayout& m : kMaskLayouts) {
        CEditDate edit;
        edit.SetLayout(QLatin1Char(m.separator), m.order);
        for (const CivilDate day : days) {
            edit.SetDate(std::uint8_t(day.day), std::uint8_t(day.month), day.year);
            EXPECT_EQ(edit.TypedDate(), day) << edit.text().toStdString();
            EXPECT_FALSE(edit.IsRefused()) << edit.text().toStdString();
        }
    }
}

class DateFieldsReadBackInLanguages : public AppFixture {
protected:
    void useEnglish() { LoadLanguageFile(program.file("Languages/English.xml")); }

    // Each Hebrew year of the fields on its months' first and last days (every
    // year and month name as the fields write them), and every day of the
    // years around the whole thousands; the first few that do not read back.
    static QStringList hebrewDaysNotReadBack()
    {
        QStringList wrong;
        const auto check = [&wrong](HebrewDate day) {
            const CivilDate civil = HebrewToCivil(day);
            if (!IsFieldDate(civil) || wrong.size() >= 10)
                return;
            const QString shown = FormatHebrewDate(day);
            if (ReadTypedHebrewDate(shown) != day)
                wrong << shown;
        };
        const int first = CivilToHebrew(kFirstFieldDate).year, last = CivilToHebrew(kLastFieldDate).year;
        for (int year = first; year <= last; ++year)
            for (int month = 1; month <= HebrewMonthsInYear(year); ++month) {
                check(HebrewDate(1, month, year));
                check(HebrewDate(HebrewMonthLength(year, month), month, year));
            }
        for (const int thousand : {5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000})
            for (HebrewDate day(1, 1, thousand - 1); day.year <= thousand + 1; day = NextHebrewDay(day))
                check(day);
        return wrong;
    }
};

TEST_F(DateFieldsReadBackInLanguages, EveryHebrewYearTheFieldsShowReadsBackInHebrew)
{
    useHebrew();
    EXPECT_EQ(FormatHebrewDate(HebrewDate(10, 2, 5000)), QString::fromUtf16(u"י' חשון ה' אלפים"));
    EXPECT_EQ(hebrewDaysNotReadBack(), QStringList());
}

TEST_F(DateFieldsReadBackInLanguages, EveryHebrewYearTheFieldsShowReadsBackInEnglish)
{
    useEnglish();
    EXPECT_EQ(FormatHebrewDate(HebrewDate(10, 2, 5000)), QStringLiteral("10th in Heshvan, year 5000"));
    EXPECT_EQ(hebrewDaysNotReadBack(), QStringList());
}

} // namespace
