/*
 * Checks that ParseStoredDashDate reads year-month-day text despite leading spaces, single digits
 * or a trailing note, and turns a missing or oversized part into 0, which IsValidCivilDate then
 * rejects.
 */
#include <gtest/gtest.h>

#include "calendar/StoredDates.h"

TEST(StoredDatesTest, DashDatesReadAsStoredAndOddPartsNeverWrapIntoRealDays)
{
    // 257 - 256 = 1 and 259 - 256 = 3, so parts cut to one byte would pass as a real day and
    // month.
    struct Case {
        const char* text;
        CivilDate date;
        bool valid;
    } const cases[] = {
        {"2024-03-15", CivilDate(15, 3, 2024), true},
        {" 2024-3-5 (note)", CivilDate(5, 3, 2024), true},
        {"-0100-01-01", CivilDate(1, 1, -100), true},
        {"2024-03", CivilDate(0, 3, 2024), false},
        {"", CivilDate(0, 0, 0), false},
        {"2023-02-29", CivilDate(29, 2, 2023), false},
        // Parts beyond what a date holds must not wrap round to 1 March.
        {"2024-03-257", CivilDate(0, 3, 2024), false},
        {"2024-259-01", CivilDate(1, 0, 2024), false},
        {"2024-03-99999999999", CivilDate(0, 3, 2024), false},
    };
    for (const Case& c : cases) {
        const CivilDate date = ParseStoredDashDate(QString::fromLatin1(c.text));
        EXPECT_EQ(c.date, date) << c.text;
        EXPECT_EQ(c.valid, IsValidCivilDate(date)) << c.text;
    }
}
