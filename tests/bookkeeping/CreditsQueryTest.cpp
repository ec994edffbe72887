// The payments pane's query texts, pinned: the filters' conditions, their
// order, and no WHERE at all when nothing filters.
#include "bookkeeping/ChequeNumber.h"
#include "bookkeeping/CreditsQuery.h"

#include <gtest/gtest.h>

namespace {

// The texts are compared character for character, blanks included. This part ends with a blank and
// what follows starts with one, so two blanks before WHERE, or before ORDER BY when nothing
// filters, are expected.
const QString head = QStringLiteral(
    "SELECT credits.*, members.fname AS fname, members.lname AS lname, bank_accounts.name AS account_name FROM credits "
    "LEFT JOIN members ON credits.member_id = members.id LEFT JOIN bank_accounts ON credits.bank_id=bank_accounts.id ");
const QString order = QStringLiteral(" ORDER BY credits.main_id ");

struct FilterCase {
    CreditsFilter filter;
    const char* conditions;
};

TEST(CreditsQueryTest, EachFilterAddsItsConditionInOrder)
{
    const CivilDate from(1, 1, 2024);
    const CivilDate to(31, 12, 2024);
    // Each row gives the date switch, the two dates, with and without a receipt, the bank switch
    // and the bank id. Both receipt marks set add no condition, one alone tests receipt_id for
    // NULL or not. With the bank switch on, an id below 1 asks for payments of no bank;
    // 12345678901 is beyond 32 bits and must come through whole.
    const FilterCase cases[] = {
        {{true, from, to, false, true, false, -1},
            " WHERE (credits.date>='2024-01-01' AND credits.date<='2024-12-31') AND credits.receipt_id IS NULL"},
        {{false, from, to, true, true, false, -1}, ""},
        {{false, from, to, true, false, false, -1}, " WHERE credits.receipt_id IS NOT NULL"},
        {{false, from, to, true, true, true, 4}, " WHERE bank_id=4"},
        {{false, from, to, true, true, true, -1}, " WHERE (bank_id<1 OR bank_id IS NULL)"},
        {{false, from, to, true, true, true, 0}, " WHERE (bank_id<1 OR bank_id IS NULL)"},
        {{true, from, to, false, true, true, 12345678901},
            " WHERE (credits.date>='2024-01-01' AND credits.date<='2024-12-31') AND bank_id=12345678901 AND "
            "credits.receipt_id IS NULL"},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(CreditsListQuery(c.filter), head + QString::fromLatin1(c.conditions) + order) << c.conditions;
}

TEST(CreditsQueryTest, OneRowIsReadByItsId)
{
    // This text is pinned by itself, since its blanks differ from the list's, as in "lname
    // ,bank_accounts".
    EXPECT_EQ(CreditRowQuery(42),
        "SELECT credits.*, members.fname AS fname, members.lname AS lname ,bank_accounts.name AS account_name FROM "
        "credits LEFT JOIN members ON credits.member_id = members.id LEFT JOIN bank_accounts ON "
        "credits.bank_id=bank_accounts.id WHERE credits.id=42");
}

TEST(ChequeNumberTest, TheNextNumberKeepsTheLeadingZeros)
{
    // The number keeps its width while it fits: "000123" gives "000124", but "99" grows to "100".
    // Blanks around it are dropped, and an empty number stays empty instead of becoming 1.
    const std::pair<const char*, const char*> cases[] = {
        {"000123", "000124"}, {"99", "100"}, {"0999", "1000"}, {"7", "8"}, {"", ""}, {" 0041 ", "0042"}};
    for (const auto& [previous, next] : cases)
        EXPECT_EQ(NextChequeNumber(QString::fromLatin1(previous)), QString::fromLatin1(next)) << previous;
}

} // namespace
