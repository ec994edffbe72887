/*
 * Checks the Hebrew and English texts of Hebrew dates, months and year spans against literal
 * strings. The Format functions follow the static LanguageDocument::code, so a test picks the
 * language through the fixture before it asks for a text, while HebrewDateText and
 * CivilDateHebrewText give Hebrew letters even under "en". Dates are built as day, month, year,
 * with Tishrei as month 1.
 */
#include "calendar/HebrewDateText.h"

#include "core/LanguageDocument.h"

#include <gtest/gtest.h>

namespace {

// The date texts follow the language code of the loaded language file.
class HebrewDateTextTest : public ::testing::Test {
protected:
    // The code is static and outlives the fixture, so a language left set would carry over into
    // later tests.
    void TearDown() override { LanguageDocument::code.clear(); }
    void useLanguage(const char* code) { LanguageDocument::code = QString::fromLatin1(code); }
};

TEST_F(HebrewDateTextTest, HebrewLettersWhateverTheLanguage)
{
    useLanguage("en");
    EXPECT_EQ(HebrewDateText(HebrewDate(15, 6, 5785)), QString::fromUtf16(u"טו' אדר ה'תשפה"));
    EXPECT_EQ(HebrewDateText(HebrewDate(14, 7, 5784)), QString::fromUtf16(u"יד' אדר ב ה'תשפד")); // leap year
    EXPECT_EQ(CivilDateHebrewText(CivilDate(3, 10, 2024)), QString::fromUtf16(u"א' תשרי ה'תשפה"));
}

TEST_F(HebrewDateTextTest, EnglishTexts)
{
    useLanguage("en");
    EXPECT_EQ(FormatHebrewDate(HebrewDate(15, 6, 5785)), QStringLiteral("15th in Adar, year 5785"));
    // 5784 is a leap year, so its month 6 is Adar A, while month 6 of 5785 is plain Adar.
    EXPECT_EQ(FormatHebrewDate(HebrewDate(1, 6, 5784)), QStringLiteral("1st in Adar A, year 5784"));
    EXPECT_EQ(FormatHebrewMonthYear(HebrewDate(1, 5, 5784)), QStringLiteral("Shebat, year 5784"));
    EXPECT_EQ(FormatHebrewMonthYear(HebrewDate(1, 5, 5785)), QStringLiteral("Shebat, year 5785"));
    // Nisan is month 8 here because the second Adar of 5784 takes number 7.
    EXPECT_EQ(FormatHebrewDayMonth(HebrewDate(22, 8, 5784)), QStringLiteral("22nd in Nisan"));
    // The year begins in autumn and spans two civil years: 5785 - 3761 = 2024, then 2025.
    EXPECT_EQ(FormatHebrewYearSpan(5785), QStringLiteral("year 5785 (2024-2025)"));
}

TEST_F(HebrewDateTextTest, HebrewTextsWhenTheLanguageIsHebrew)
{
    useLanguage("he");
    EXPECT_EQ(FormatHebrewDate(HebrewDate(15, 6, 5785)), QString::fromUtf16(u"טו' אדר ה'תשפה"));
    EXPECT_EQ(FormatHebrewMonthYear(HebrewDate(9, 8, 5784)), QString::fromUtf16(u"ניסן ה'תשפד"));
    EXPECT_EQ(FormatHebrewDayMonth(HebrewDate(20, 1, 5785)), QString::fromUtf16(u"כ' תשרי"));
    EXPECT_EQ(FormatHebrewYearSpan(5784), QString::fromUtf16(u"שנת ה'תשפד (2023-2024)"));
    // A year of whole thousands, in every text that shows a year.
    EXPECT_EQ(FormatHebrewDate(HebrewDate(10, 2, 5000)), QString::fromUtf16(u"י' חשון ה' אלפים"));
    EXPECT_EQ(FormatHebrewMonthYear(HebrewDate(10, 2, 6000)), QString::fromUtf16(u"חשון ו' אלפים"));
    EXPECT_EQ(FormatHebrewYearSpan(4000), QString::fromUtf16(u"שנת ד' אלפים (239-240)"));
}

TEST_F(HebrewDateTextTest, YearSpanAtTheEndOfTheCalendar)
{
    useLanguage("en");
    EXPECT_EQ(FormatHebrewYearSpan(110999), QStringLiteral("year 110999 (107239-107240)"));
    // There is no civil year 0, so 1 - 3761 = -3760 moves one further back to -3761. The second
    // dash is the minus sign of -3760.
    EXPECT_EQ(FormatHebrewYearSpan(1), QStringLiteral("year 1 (-3761--3760)"));
}

TEST_F(HebrewDateTextTest, TodayComesFromTheLocalDay)
{
    EXPECT_EQ(HebrewDateOfLocalDay(QDate(2024, 10, 3)), HebrewDate(1, 1, 5785));
    EXPECT_EQ(HebrewDateOfLocalDay(QDate(2025, 4, 12)), HebrewDate(14, 7, 5785));
    EXPECT_EQ(GetTodayHebrewDate(), HebrewDateOfLocalDay(QDate::currentDate()));
}

} // namespace
