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
