/*
 * Checks the evaluator of typed sums with a table of texts, each with its expected verdict and
 * value, and with one test of deep nesting. The table fixes what is refused as well as what is
 * computed: blanks in front and spaces around an operator pass, while a blank at the end, a tab
 * before an operator or a sign after one fails.
 */
#include <gtest/gtest.h>

#include "ui/MathExpressions.h"

#include <cmath>

namespace {

struct ExpressionCase {
    QString text;
    bool ok;
    double value;
};

class Evaluate : public testing::TestWithParam<ExpressionCase> { };

TEST_P(Evaluate, FollowsTheGrammar)
{
    const ExpressionCase c = GetParam();
    bool ok = false;
    const double value = MathExpressions::Evaluate(c.text, ok);
    EXPECT_EQ(c.ok, ok) << c.text.toStdString();
    if (c.ok && ok)
        EXPECT_DOUBLE_EQ(c.value, value) << c.text.toStdString();
}

// 8-2-1 must give 5, taken from left to right; 8-(2-1) would be 7.
INSTANTIATE_TEST_SUITE_P(Table, Evaluate,
    testing::Values(ExpressionCase {"2+3*4", true, 14}, ExpressionCase {"(2+3)*4", true, 20},
        ExpressionCase {"10/4", true, 2.5}, ExpressionCase {"8-2-1", true, 5}, ExpressionCase {"-5+2", true, -3},
        ExpressionCase {"+5", true, 5}, ExpressionCase {"  \t12.5", true, 12.5}, ExpressionCase {"2 + 3", true, 5},
        ExpressionCase {"((1+2)*(3+4))/7", true, 3}, ExpressionCase {"2*-3", false, 0},
        ExpressionCase {"-(2)", false, 0}, ExpressionCase {"2+", false, 0}, ExpressionCase {"(2+3", false, 0},
        ExpressionCase {"2+3 ", false, 0}, ExpressionCase {"2\t+3", false, 0}, ExpressionCase {"2a", false, 0},
        ExpressionCase {"", false, 0}, ExpressionCase {"1.2.3", false, 0}, ExpressionCase {"1..5", false, 0},
        // A division by zero is no amount: the typed text must stay.
        ExpressionCase {"7/0", false, 0},
        ExpressionCase {QString::fromUtf8("\u0663+1"), false, 0}, // other scripts' digits are no number
        ExpressionCase {"0/0", false, 0}));

TEST(EvaluateNesting, DeepParenthesesFailInsteadOfRunningTheStackOut)
{
    bool ok = true;
    const QString nested = QString(50, u'(') + QStringLiteral("1") + QString(50, u')');
    EXPECT_DOUBLE_EQ(1, MathExpressions::Evaluate(nested, ok));
    EXPECT_TRUE(ok);
    // A parser that recursed once for each of a million parentheses would exhaust the stack and
    // end the whole test run. The 50 above must still evaluate, so any depth limit has to lie
    // between the two.
    MathExpressions::Evaluate(QString(1000000, u'(') + QStringLiteral("1") + QString(1000000, u')'), ok);
    EXPECT_FALSE(ok);
}

} // namespace
