/*
 * Checks the text MemberFeeEntryText makes of a fee's name, amount and currency number: the amount
 * is rounded to two decimals and then loses its trailing zeros, so 1234.567 gives 1234.57 and
 * 30.00 gives 30.
 */
#include "members/MemberFeeText.h"

#include <gtest/gtest.h>

TEST(MemberFeeTextTest, AmountsLoseTrailingZerosAndTakeTheCurrencySign)
{
    const struct {
        const char* amount;
        // 1 and 2 share the dollar sign, -1 leaves a space in place of a sign, and 7 gets the same
        // sign as 0.
        int currency;
        const char16_t* text;
    } cases[] = {
        {"12.5", 0, u"Fee (12.5\u20AA)"},
        {"30", 1, u"Fee (30$)"},
        {"30.00", 2, u"Fee (30$)"},
        {"100", 3, u"Fee (100\u20AC)"},
        {"0.05", -1, u"Fee (0.05 )"},
        {"0", 7, u"Fee (0\u20AA)"},
        {"1234.567", 0, u"Fee (1234.57\u20AA)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemberFeeEntryText(QStringLiteral("Fee"), QString::fromLatin1(c.amount), c.currency),
            QString::fromUtf16(c.text))
            << c.amount;
}
