#include "calendar/CivilDateFormat.h"
#include "calendar/CivilDateReading.h"

#include <gtest/gtest.h>

TEST(CivilDateFormatTest, CivilDateInEveryFormat)
{
    const CivilDate date(5, 3, 2024);
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "05/03/2024"},
        {1, "05-03-2024"},
        {10, "03/05/2024"},
        {11, "03-05-2024"},
        {20, "2024/03/05"},
        {21, "2024-03-05"},
        {7, "05/03/2024"},
        {-1, "05/03/2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCivilDate(date, c.code), c.text) << c.code;
    CivilDateFormatCode = 21;
    EXPECT_EQ(FormatCivilDate(CivilDate(1, 1, 999)), "0999-01-01");
    CivilDateFormatCode = 0;
}

TEST(CivilDateFormatTest, TypedDatesAreReadInTheShownOrder)
{
    const struct {
        const char* text;
        int format;
        std::optional<CivilDate> expected;
    } cases[] = {
        {"5/3/2024", 0, CivilDate(5, 3, 2024)},
        {"05-03-2024", 1, CivilDate(5, 3, 2024)},
        {"5.3.2024", 0, CivilDate(5, 3, 2024)},
        {"5/3/2024", 10, CivilDate(3, 5, 2024)},
        {"03-05-2024", 11, CivilDate(5, 3, 2024)},
        {"2024/03/05", 20, CivilDate(5, 3, 2024)},
        {" 2024-3-5 ", 21, CivilDate(5, 3, 2024)},
        {"45/13/2020", 0, std::nullopt},
        {"31/02/2024", 0, std::nullopt},
        {"13/25/2024", 10, std::nullopt},
        {"5/3", 0, std::nullopt},
        {"today", 0, std::nullopt},
        {"14/12/24", 0, CivilDate(14, 12, 2024)}, // two digits: as every date field completes them
        {"7/5/25", 0, CivilDate(7, 5, 2025)},
        {"13/04/99", 0, CivilDate(13, 4, 1999)},
        {"29/02/24", 0, CivilDate(29, 2, 2024)},
        {"5/3/24", 10, CivilDate(3, 5, 2024)},
        {"12/1/0320", 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTypedCivilDate(QString::fromLatin1(c.text), c.format), c.expected) << c.text << " " << c.format;
}

// The layouts people copy a date in, read as the day they say in a field of
// each order, and what keeps any other text from being a date: the part it
// names is the one to correct.
TEST(CivilDateFormatTest, APastedOrTypedTextIsTheDayItSaysOrTheFaultItHas)
{
    using enum CivilDateFault;
    constexpr CivilDateOrder dayFirst = CivilDateOrder::DayFirst, monthFirst = CivilDateOrder::MonthFirst,
                             yearFirst = CivilDateOrder::YearFirst;
    const struct {
        const char* text;
        CivilDateOrder order;
        CivilDate date;
        CivilDateFault fault;
    } cases[] = {
        {"2025-04-13", dayFirst, {13, 4, 2025}, None},
        {"2025/04/13", dayFirst, {13, 4, 2025}, None},
        {"2025-04-13", monthFirst, {13, 4, 2025}, None},
        {"13/4/2025", dayFirst, {13, 4, 2025}, None},
        {"5.12.2025", dayFirst, {5, 12, 2025}, None},
        {"13-04-2025", dayFirst, {13, 4, 2025}, None},
        {" 13/04/25 ", dayFirst, {13, 4, 2025}, None},
        {"13/4/2025", yearFirst, {13, 4, 2025}, None}, // the year last, read day first
        {"4/13/2025", monthFirst, {13, 4, 2025}, None},
        {"24  /02/29", yearFirst, {29, 2, 2024}, None}, // a short year in a year-first mask
        {"1 /4 /2025", dayFirst, {1, 4, 2025}, None}, // a mask typed part by part
        // years of one or two digits, as the masks always completed them
        {"01/02/39  ", dayFirst, {1, 2, 2039}, None},
        {"01/02/40  ", dayFirst, {1, 2, 1940}, None},
        {"01/02/5   ", dayFirst, {1, 2, 2005}, None},
        {"14/12/24", dayFirst, {14, 12, 2024}, None},
        {"13/04/99", dayFirst, {13, 4, 1999}, None},
        {"29/02/24", dayFirst, {29, 2, 2024}, None},
        {"01/01/1000", dayFirst, {1, 1, 1000}, None}, // the fields' first day
        {"31/12/9999", dayFirst, {31, 12, 9999}, None}, // and their last
        // what is no day
        {"4/13/2025", dayFirst, {}, NoMonth},
        {"2025/13/45", dayFirst, {}, NoMonth},
        {"31/02/2025", dayFirst, {}, NoSuchDay},
        {"29/02/2023", dayFirst, {}, NoSuchDay},
        {"00/04/2025", dayFirst, {}, NoSuchDay},
        {"10/10/1582", dayFirst, {}, NoSuchDay}, // dropped by the calendar reform
        {"  /04/2025", dayFirst, {}, NoDay},
        {"13/  /2025", dayFirst, {}, NoMonth},
        {"13/04/    ", dayFirst, {}, NoYear},
        {"13/04", dayFirst, {}, NoYear},
        {"2025/04", yearFirst, {}, NoDay},
        {"13/04/202", dayFirst, {}, YearNotFourDigits}, // a year cut short
        // fewer than four digits behind a zero: a year cut short too, and no
        // day a field shows
        {"12/01/0320", dayFirst, {}, YearNotFourDigits},
        {"01/02/0024", dayFirst, {}, YearNotFourDigits},
        {"0999/12/31", yearFirst, {}, YearNotFourDigits},
        {"31/12/0999", dayFirst, {}, YearNotFourDigits},
        {"01/01/107240", dayFirst, {}, YearNotFourDigits},
        {"  /  /2025", dayFirst, {}, NotADate},
        {"01/01/-761", dayFirst, {}, NotADate},
        {"01/01/0000", dayFirst, {}, NotADate},
        {"15 Nisan 5785", dayFirst, {}, NotADate},
        {"13042025", dayFirst, {}, NotADate},
        {"13/04/2025 10:30", dayFirst, {}, NotADate},
    };
    for (const auto& c : cases) {
        const CivilDateReading read = ReadCivilDate(QString::fromLatin1(c.text), c.order);
        SCOPED_TRACE(std::string(c.text) + " order " + std::to_string(int(c.order)));
        EXPECT_EQ(int(read.fault), int(c.fault));
        if (c.fault == None)
            EXPECT_EQ(read.date(), c.date);
    }
}
