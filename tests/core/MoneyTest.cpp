/*
 * Pins the arithmetic and text handling of Money against amounts given in whole cents or as texts
 * with two decimals, so a slip of a single cent shows. Most tests walk a table of cases and stream
 * the input into the check, which names the failing row. The database test writes amounts with
 * toString into a SQLite real column and reads them back with fromColumn, so those two must agree
 * for an amount to survive storage.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Money.h"
#include "core/SQLiteDatabase.h"

#include <cmath>
#include <numeric>

namespace {

Money cents(qint64 value) { return Money::fromCents(value); }

// Lets a split be compared with a QStringList in one check that covers number, order and value
// together.
QStringList texts(const QList<Money>& amounts)
{
    QStringList out;
    for (const Money& amount : amounts)
        out << amount.toString();
    return out;
}

} // namespace

TEST(Money, TextInTheCLocale)
{
    struct Case {
        const char* text;
        bool ok;
        // For refused input this is the text of zero, because a refused parse must not hand back a
        // partly read amount.
        const char* shown;
    };
    const Case cases[] = {
        {"12.50", true, "12.50"},
        {"12.5", true, "12.50"},
        {"12", true, "12.00"},
        {"12.", true, "12.00"},
        {".75", true, "0.75"},
        {"  -3.25 ", true, "-3.25"},
        {"+4", true, "4.00"},
        {"-0.05", true, "-0.05"},
        {"1234567.89", true, "1234567.89"},
        {"0", true, "0.00"},
        // Refused: a comma is no decimal point in the C locale, and anything
        // that would need rounding or is no plain amount is not taken silently.
        {"12,50", false, "0.00"},
        {"1,234.50", false, "0.00"},
        {"12.345", false, "0.00"},
        {"1e3", false, "0.00"},
        {"12 kg", false, "0.00"},
        {"- 5", false, "0.00"},
        {"", false, "0.00"},
        {".", false, "0.00"},
        {"-", false, "0.00"},
        {"1234567890123456", false, "0.00"},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected result, so a fromText that leaves the flag
        // unwritten fails the check.
        bool ok = !c.ok;
        const Money amount = Money::fromText(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(c.ok, ok) << c.text;
        EXPECT_EQ(QString::fromUtf8(c.shown), amount.toString()) << c.text;
    }
}

TEST(Money, RealValuesRoundToTheNearestCentHalvesAwayFromZero)
{
    struct Case {
        double value;
        qint64 cents;
    };
    // The sum 0.1 + 0.2 lies slightly above 0.3 as a double and must still give 30 cents. 2.994999
    // is 299.4999 cents, just under the half, and so stays at 299.
    const Case cases[] = {
        {0.1 + 0.2, 30},
        {1234567.89, 123456789},
        {18.0, 1800},
        {0.125, 13}, // exactly half a cent in binary too
        {-0.125, -13},
        {2.994999, 299},
        {-7.5, -750},
        {0.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cents, Money::fromReal(c.value).cents()) << c.value;

    bool ok = true;
    EXPECT_EQ(0, Money::fromReal(std::nan(""), &ok).cents());
    EXPECT_FALSE(ok);
    // Set back to true because the NaN case has just cleared it. 1e300 is far beyond what a qint64
    // can count in cents, and only the flag is checked for it.
    ok = true;
    Money::fromReal(1e300, &ok);
    EXPECT_FALSE(ok);
}

TEST(Money, ColumnTextsAsSQLiteGivesThem)
{
    struct Case {
        const char* text;
        bool ok;
        qint64 cents;
    };
    // Unlike fromText, fromColumn takes an exponent and reads empty text as a valid zero. 1.0e+15
    // becomes 10^17 cents, which still fits a qint64.
    const Case cases[] = {
        {"18.0", true, 1800},
        {"0.3", true, 30},
        {"-42.5", true, -4250},
        {"7", true, 700},
        {"1.0e+15", true, 100000000000000000},
        {"", true, 0}, // NULL, or SUM over no rows
        {"abc", false, 0},
        {"1,000", false, 0},
    };
    for (const Case& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(c.cents, Money::fromColumn(QString::fromUtf8(c.text), &ok).cents()) << c.text;
        EXPECT_EQ(c.ok, ok) << c.text;
    }
}

TEST(Money, SumsNegatesAndComparesExactly)
{
    const Money tenth = Money::fromReal(0.1);
    EXPECT_EQ(QStringLiteral("0.30"), (tenth + Money::fromReal(0.2)).toString());

    // A thousand tenths are exactly 100, where a running double sum drifts.
    QList<Money> tenths(1000, tenth);
    // The Money() start value makes accumulate add in Money; a plain 0 would make the running
    // total an int.
    EXPECT_EQ(cents(10000), std::accumulate(tenths.begin(), tenths.end(), Money()));

    Money balance = cents(5000);
    balance -= cents(7525);
    EXPECT_EQ(QStringLiteral("-25.25"), balance.toString());
    EXPECT_EQ(QStringLiteral("25.25"), (-balance).toString());
    balance += cents(2525);
    EXPECT_EQ(Money(), balance);

    EXPECT_LT(cents(-1), Money());
    EXPECT_GT(cents(1), Money());
    EXPECT_EQ(Money::fromText(u"0.30"), Money::fromReal(0.1 + 0.2));
}

TEST(Money, SplitsIntoInstalmentsWithTheRemainderFirst)
{
    struct Case {
        qint64 total;
        int count;
        QStringList instalments;
    };
    // Instalments are whole units and the first also takes what is left over. 1000.00 in 3 gives
    // 333 each with 1.00 left, hence 334.00 first; 100.50 in 2 gives 50 each and puts the 0.50 on
    // the first. Negative totals mirror this, and a count of zero or less gives an empty list.
    const Case cases[] = {
        {100000, 3, {"334.00", "333.00", "333.00"}},
        {10050, 2, {"50.50", "50.00"}},
        {10000, 1, {"100.00"}},
        {99, 3, {"0.99", "0.00", "0.00"}}, // less than one unit each: all in the first
        {120000, 12, QStringList(12, QStringLiteral("100.00"))},
        {-100000, 3, {"-334.00", "-333.00", "-333.00"}},
        {100000, 0, {}},
        {100000, -2, {}},
    };
    for (const Case& c : cases) {
        const QList<Money> instalments = cents(c.total).splitIntoInstalments(c.count);
        EXPECT_EQ(c.instalments, texts(instalments)) << c.total << " in " << c.count;
        // An empty list sums to zero rather than to the total, so the sum is compared only where
        // there are instalments.
        if (!instalments.isEmpty()) {
            EXPECT_EQ(cents(c.total), std::accumulate(instalments.begin(), instalments.end(), Money()));
        }
    }
}

TEST(Money, PercentageRoundsHalvesAwayFromZero)
{
    struct Case {
        qint64 amount;
        double percent;
        qint64 cents;
    };
    // The rows for 1005 and 1001 tell this rounding from half-to-even: 502.5 and 500.5 cents would
    // then give 502 and 500 instead of 503 and 501.
    const Case cases[] = {
        {10000, 35, 3500},
        {1005, 50, 503}, // 5.025 -> 5.03
        {-1005, 50, -503},
        {1003, 50, 502}, // 5.015 -> 5.02
        {1001, 50, 501}, // 5.005 -> 5.01
        {1000, 0.1, 1},
        {333, 17.5, 58}, // 58.275 cents
        {10000, 0, 0},
        {10000, -10, -1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cents, cents(c.amount).percentage(c.percent).cents()) << c.amount << " at " << c.percent << "%";
}

TEST(Money, AmountsRoundTripThroughARealColumn)
{
    // Declared before the database so that it is destroyed after it, since the database file lies
    // in this directory.
    testsupport::ScratchDir scratch;
    SQLite::Database db;
    ASSERT_EQ(0, db.Open(scratch.file(QStringLiteral("money.dat"))));
    ASSERT_EQ(0, db.Execute(QStringLiteral("create table credits (id integer primary key, amount real default 0)")));
    const QList<Money> amounts {
        cents(123456789), cents(-123456789), cents(30), cents(1), cents(-5), cents(99999999999)};
    for (const Money& amount : amounts) {
        ASSERT_EQ(0, db.Execute(QStringLiteral("insert into credits (amount) values(%1)").arg(amount.toString())));
        std::optional<QString> stored;
        // Must directly follow the insert on the same connection, as last_insert_rowid() gives
        // that connection's latest row.
        ASSERT_EQ(0, db.QueryScalar(QStringLiteral("select amount from credits where id=last_insert_rowid()"), stored));
        ASSERT_TRUE(stored);
        EXPECT_EQ(amount, Money::fromColumn(*stored)) << stored->toStdString();
    }
    std::optional<QString> total;
    ASSERT_EQ(0, db.QueryScalar(QStringLiteral("select sum(amount) from credits"), total));
    // SQLite adds doubles here, and rounding to the cent in fromColumn brings the result back to
    // the exact total, 1000000000.25.
    EXPECT_EQ(std::accumulate(amounts.begin(), amounts.end(), Money()), Money::fromColumn(total.value_or(QString())));

    std::optional<QString> none;
    db.QueryScalar(QStringLiteral("select sum(amount) from credits where id < 0"), none);
    EXPECT_EQ(Money(), Money::fromColumn(none.value_or(QString())));
}TEST(Money, CellsShowEveryAmountWithTwoDecimals)
{
    // Text that is empty or no number comes back unchanged, so an empty cell does not turn into
    // 0.00.
    const struct {
        const char* column;
        const char* shown;
    } cases[] = {{"1234.5", "1234.50"}, {"36.0", "36.00"}, {"334", "334.00"}, {"-20", "-20.00"}, {"0.01", "0.01"},
        {"9999999.99", "9999999.99"}, {"", ""}, {"n/a", "n/a"}};
    for (const auto& c : cases)
        EXPECT_EQ(Money::cellText(c.column), c.shown) << c.column;
}

