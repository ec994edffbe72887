/*
 * Tests how typed amount text is read, judged and shown again. Tables of strings, written with
 * commas for thousands and a dot for decimals, are mostly turned into the user's own notation by
 * testsupport::inUsersLocale before they are read. ReadTypedAmount returns a fault together with
 * an amount in cents. WrittenAsZero and WrittenBelowACent judge how the text is written, not only
 * what it comes to. AmountAsStored applies an AmountRule, one choice for the sign and one for the
 * smallest amount, to decide between the stored amount and the typed text.
 */
#include <gtest/gtest.h>

#include "ui/AmountTyping.h"

#include "TestSupport.h"

namespace {

TEST(ReadTypedAmount, TakesOnlyAWholeAmountOrExpression)
{
    // Grouping is strict: each comma must be followed by exactly three digits and the first group
    // may hold at most three, so 1,234,567 is read while 12,3456 and 1234,567 are refused. Empty
    // text is no fault and reads as 0, but a lone dot is refused, even as one side of a sum.
    struct Case {
        const char* typed;
        TypedAmountFault fault;
        // Rounding must not go through a double: 0.285 times 100 comes out just under 28.5 there
        // and would round to 28 instead of 29. The limit applies after rounding, so 999999999.999
        // becomes 1000000000.00 and is too large. With a fault the amount stays 0, which lets the
        // loop check it in every row.
        qint64 cents;
    } const cases[] = {
        {"", TypedAmountFault::None, 0},
        {"  12.5 ", TypedAmountFault::None, 1250},
        {"-50", TypedAmountFault::None, -5000},
        {"100+50", TypedAmountFault::None, 15000},
        {"1,000.50", TypedAmountFault::None, 100050},
        {"1,234,567", TypedAmountFault::None, 123456700},
        {"1,000+2,000.25", TypedAmountFault::None, 300025},
        {"999,999,999.99", TypedAmountFault::None, 99999999999},
        {"-999999999.99", TypedAmountFault::None, -99999999999},
        // Halves away from zero on the digits typed, not on the double that holds them.
        {"12.345", TypedAmountFault::None, 1235},
        {"12.344", TypedAmountFault::None, 1234},
        {"-12.345", TypedAmountFault::None, -1235},
        {"0.285", TypedAmountFault::None, 29},
        {"1.005", TypedAmountFault::None, 101},
        {"1234567.89", TypedAmountFault::None, 123456789},
        {"0.1+0.2", TypedAmountFault::None, 30},
        // What reading the leading number used to save as 1.00, 12.00, 1.00.
        {"12abc", TypedAmountFault::NotAnAmount, 0},
        {"1/0", TypedAmountFault::NotAnAmount, 0},
        {"1,00", TypedAmountFault::NotAnAmount, 0},
        {"12,3456", TypedAmountFault::NotAnAmount, 0},
        {"1234,567", TypedAmountFault::NotAnAmount, 0},
        {"1,000,", TypedAmountFault::NotAnAmount, 0},
        {",100", TypedAmountFault::NotAnAmount, 0},
        {"1.2.3", TypedAmountFault::NotAnAmount, 0},
        {"1e3", TypedAmountFault::NotAnAmount, 0},
        {"abc", TypedAmountFault::NotAnAmount, 0},
        {".", TypedAmountFault::NotAnAmount, 0},
        {"5+.", TypedAmountFault::NotAnAmount, 0},
        {".5", TypedAmountFault::None, 50},
        {"5.", TypedAmountFault::None, 500},
        // Beyond what the books hold to the cent.
        {"1000000000", TypedAmountFault::TooLarge, 0},
        {"999999999.999", TypedAmountFault::TooLarge, 0},
        {"-1000000000", TypedAmountFault::TooLarge, 0},
        {"99999999*99999999*99999999*99999999*99999999*99999999*99999999*99999999*99999999*99999999",
            TypedAmountFault::TooLarge, 0},
    };
    for (const Case& c : cases) {
        // Written with "," for thousands and "." for decimals, typed as the user's locale writes them.
        const QString typed = testsupport::inUsersLocale(c.typed);
        const TypedAmountReading read = ReadTypedAmount(typed);
        // Compared as int so that a failure prints the number of the fault.
        EXPECT_EQ(int(c.fault), int(read.fault)) << typed.toStdString();
        EXPECT_EQ(c.cents, read.amount.cents()) << typed.toStdString();
    }
}

TEST(ReadTypedAmount, OnlyZerosAreWrittenAsZero)
{
    // Plain zeros with an optional dot and blanks around them.
    for (const char* zero : {"0", " 00 ", "0.00", "0.", ".0"})
        EXPECT_TRUE(WrittenAsZero(testsupport::inUsersLocale(zero))) << zero;
    // 5-5 and 0*7 come to zero and 0.004 rounds to it, yet none of them is written as zero. A sign
    // or a thousands separator rules the text out as well.
    for (const char* other : {"", ".", "-0", "+0", "0.004", "5-5", "0*7", "0,000", "1", "0.01"})
        EXPECT_FALSE(WrittenAsZero(testsupport::inUsersLocale(other))) << other;
}

TEST(ReadTypedAmount, APlainFractionUnderACentIsToldApart)
{
    // The typed value counts before rounding: 0.005 would round to one cent and is still below a
    // cent.
    for (const char* under : {"0.004", ".001", " 0.005 ", "00.000001"})
        EXPECT_TRUE(WrittenBelowACent(testsupport::inUsersLocale(under))) << under;
    // Zero itself, a signed fraction and an expression such as 0.004+0 do not qualify.
    for (const char* other : {"", "0", "0.00", ".", "-0.004", "0.01", "0.004+0", "5-5", "1.004"})
        EXPECT_FALSE(WrittenBelowACent(testsupport::inUsersLocale(other))) << other;
}

// What a field shows once left, by what its save takes: the amount stored,
// or what was typed where the save refuses it.
TEST(AmountAsStored, ShowsWhatTheFieldsRuleStores)
{
    using Sign = AmountRule::Sign;
    using Floor = AmountRule::Floor;
    // The floors differ on 0.004, which rounds to zero: AnyAmount stores it and shows 0.00, while
    // ZeroAsWritten, NotZero and AtLeastACent leave the typed text standing.
    const AmountRule asTyped {Sign::AsTyped, Floor::ZeroAsWritten};
    const AmountRule anyAmount {Sign::AsTyped, Floor::AnyAmount};
    const AmountRule noSign {Sign::Dropped, Floor::AnyAmount};
    const AmountRule noSignNoZero {Sign::Dropped, Floor::NotZero};
    const AmountRule notZero {Sign::AsTyped, Floor::NotZero};
    const AmountRule aCent {Sign::AsTyped, Floor::AtLeastACent};
    const struct {
        // Text that already equals the stored amount keeps its form, so 18.5 does not become
        // 18.50. Under a dropped sign 20 stays 20, but -20 changes value and is shown as 20.00.
        const char* typed;
        AmountRule rule;
        const char* shown;
    } cases[] = {
        {"100/3", asTyped, "33.33"},
        {"18.5", asTyped, "18.5"},
        {"-20", asTyped, "-20"},
        {"0.004", asTyped, "0.004"},
        {"-0", asTyped, "-0"},
        {"", asTyped, ""},
        {"abc", asTyped, "abc"},
        {"-20", noSign, "20.00"},
        {"-12.345", noSign, "12.35"},
        {"20", noSign, "20"},
        {"0.004", noSign, "0.00"},
        {"-0.004", noSign, "0.00"},
        {"0", noSign, "0"},
        {"-20", noSignNoZero, "20.00"},
        {"0.004", noSignNoZero, "0.004"},
        {"0.004", anyAmount, "0.00"},
        {"5-5", anyAmount, "0.00"},
        {"", anyAmount, ""},
        {"0.00", anyAmount, "0.00"},
        {"-20", anyAmount, "-20"},
        {"0.004", notZero, "0.004"},
        {"-20", notZero, "-20"},
        {"-20", aCent, "-20"},
        {"0.004", aCent, "0.004"},
        {"100/3", aCent, "33.33"},
    };
    for (const auto& c : cases) {
        const QString typed = testsupport::inUsersLocale(c.typed);
        // Both sides go through the same conversion, so the comparison holds whatever separators
        // the locale uses.
        EXPECT_EQ(AmountAsStored(typed, c.rule), testsupport::inUsersLocale(c.shown))
            << c.typed << " sign " << int(c.rule.sign) << " floor " << int(c.rule.floor);
    }
}

TEST(ReadTypedAmount, ARuleThatDropsTheSignReadsTheAmountsSize)
{
    // The size of the result is taken: -5*4 is -20 and reads as 2000 cents. Dropping the sign does
    // not make -abc an amount.
    const AmountRule noSign {AmountRule::Sign::Dropped, AmountRule::Floor::AnyAmount};
    EXPECT_EQ(ReadTypedAmount("-20", noSign).amount.cents(), 2000);
    EXPECT_EQ(ReadTypedAmount("-5*4", noSign).amount.cents(), 2000);
    EXPECT_EQ(ReadTypedAmount("20", noSign).amount.cents(), 2000);
    EXPECT_EQ(int(ReadTypedAmount("-abc", noSign).fault), int(TypedAmountFault::NotAnAmount));
}

} // namespace
