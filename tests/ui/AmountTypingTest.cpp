#include <gtest/gtest.h>

#include "ui/AmountTyping.h"
#include "ui/MathExpressions.h"

#include <QLocale>

namespace {

// The cases are written with "," as the thousands separator and "." as the
// decimal point; they are typed as the user's locale writes them.
QString inUsersLocale(const char* text)
{
    const QLocale locale = QLocale::system();
    QString typed = QString::fromUtf8(text);
    typed.replace(u',', u'\x1');
    typed.replace(u'.', MathExpressions::DecimalCharacter());
    typed.replace(u'\x1', locale.groupSeparator());
    return typed;
}

TEST(ReadTypedAmount, TakesOnlyAWholeAmountOrExpression)
{
    struct Case {
        const char* typed;
        TypedAmountFault fault;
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
        // Beyond what the books hold to the cent.
        {"1000000000", TypedAmountFault::TooLarge, 0},
        {"999999999.999", TypedAmountFault::TooLarge, 0},
        {"-1000000000", TypedAmountFault::TooLarge, 0},
        {"99999999*99999999*99999999*99999999*99999999*99999999*99999999*99999999*99999999*99999999",
            TypedAmountFault::TooLarge, 0},
    };
    for (const Case& c : cases) {
        const QString typed = inUsersLocale(c.typed);
        const TypedAmountReading read = ReadTypedAmount(typed);
        EXPECT_EQ(int(c.fault), int(read.fault)) << typed.toStdString();
        EXPECT_EQ(c.cents, read.amount.cents()) << typed.toStdString();
    }
}

} // namespace
