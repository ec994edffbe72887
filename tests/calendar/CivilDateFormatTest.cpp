#include "calendar/CivilDateFormat.h"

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
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTypedCivilDate(QString::fromLatin1(c.text), c.format), c.expected) << c.text << " " << c.format;
}
